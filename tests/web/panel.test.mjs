// The settings panel in Chromium: every key set through it (the combinations by real key
// presses), the file it writes read by the Linux --check-ini to the same values and report, the
// form and the text always agreeing, and each warning of the plug-in's report beside the key it
// concerns.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {launchBrowser, openPage, waitUntil, withTestPad} from './browser.mjs';
import {linuxCheckIni, scratch} from './linux_sim.mjs';
import {readReport} from '../../tools/web/page/settings_report.mjs';

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(() => browser.close());

const setting = (key) => `[data-setting="${key}"]`;
const report = (page) => page.evaluate(() => window.vorthmere.report());
const settingsText = (page) => page.evaluate(() => window.vorthmere.settings());
// The report without its first line, which names the file where it was read.
const body = (text) => text.split('\n').slice(1).join('\n');

// Waits until the shown play's report is of the settings text now in force.
async function settled(page) {
    await waitUntil(page, () => !window.vorthmere.pending());
}

test('every key set through the panel reads back in the Linux plug-in as the page reports it', async () => {
    const {page, problems} = await openPage(browser.context);
    await page.click('[data-capture="enable"]');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyK');
    await page.keyboard.up('Control');
    await page.click('[data-capture="disable"]');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Digit5');
    await page.keyboard.up('Shift');
    assert.equal(await page.textContent('[data-capture="enable"]'), 'Ctrl + K');
    await page.click(`${setting('enable_on_default')} input`);
    await page.click(`${setting('disable_in_scope')} input`); // the built-in session's 1 becomes 0
    await page.fill(`${setting('sensitivity_x')} input`, '5.5');
    await page.focus(`${setting('sensitivity_y')} [role="slider"]`);
    await page.keyboard.press('ArrowRight'); // 3.6 + 0.1
    await page.fill(`${setting('auto_center_time')} input`, '30');
    await page.fill(`${setting('default_fov')} input`, '60');
    await page.focus(`${setting('short_fov')} [role="slider"]`);
    await page.keyboard.press('End');
    await page.fill(`${setting('long_fov')} input`, '30.5');
    for (const [key, button] of [
        ['enable_pad1', 'Down'],
        ['enable_pad2', 'RS'],
        ['disable_pad1', 'L1'],
        ['disable_pad2', 'Triangle'],
    ])
        await page.selectOption(`${setting(key)} select`, button);
    await settled(page);

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-ini')]);
    assert.equal(download.suggestedFilename(), 'Vorthmere.ini');
    const file = path.join(scratch, 'downloaded.ini');
    await download.saveAs(file);
    assert.equal(fs.readFileSync(file, 'utf8'), await settingsText(page), "the file is the editor's text");
    const linux = linuxCheckIni(file);
    assert.equal(body(linux), body(await report(page)), "the Linux report is the page's");
    const values = Object.fromEntries([...readReport(linux).settings].map(([key, s]) => [key, s.value]));
    assert.deepEqual(values, {
        enable_key1: '17 (Ctrl)',
        enable_key2: '75 (K)',
        disable_key1: '16 (Shift)',
        disable_key2: '53',
        enable_on_default: '1',
        sensitivity_x: '5.5',
        sensitivity_y: '3.7',
        disable_in_scope: '0',
        auto_center_time: '30',
        default_fov: '60',
        short_fov: '179',
        long_fov: '30.5',
        enable_pad1: 'Down (INPUT_FRONTEND_DOWN)',
        enable_pad2: 'RS (INPUT_FRONTEND_RS)',
        disable_pad1: 'LB (INPUT_FRONTEND_LB)',
        disable_pad2: 'Y (INPUT_FRONTEND_Y)',
    });
    for (const key of Object.keys(values)) {
        assert.match(await page.textContent(`${setting(key)} .setting-origin`), /^from the file/, key);
        assert.equal(
            await page.textContent(`${setting(key)} .setting-in-force`),
            `in force: ${values[key]}`,
            key,
        );
    }
    assert.deepEqual(problems, []);
    await page.close();
});

test('the form and the text agree: a change in either shows in the other, comments kept', async () => {
    const {page} = await openPage(browser.context);
    const text = '; my settings\n[Config]\nsensitivity_x = 7.2 ; faster later\n\n[Other]\nnote = 1\n';
    await page.fill('#ini-text', text);
    await settled(page);
    assert.equal(await page.inputValue(`${setting('sensitivity_x')} input`), '7.2');
    await page.fill(`${setting('sensitivity_x')} input`, '9');
    await page.fill(`${setting('long_fov')} input`, '40');
    await settled(page);
    assert.equal(
        await settingsText(page),
        '; my settings\n[Config]\nsensitivity_x = 9 ; faster later\nlong_fov = 40\n\n[Other]\nnote = 1\n',
    );
    assert.equal(await page.inputValue('#ini-text'), await settingsText(page));
    await page.click(`${setting('long_fov')} .setting-reset`);
    await settled(page);
    assert.match(await settingsText(page), /^long_fov = 35$/m);
    // Dropped on the page, a file fills the text and the form.
    const dropped = '[Config]\ndefault_fov = 70\nenable_key2 = VK_OEM_1\n';
    await page.evaluate((content) => {
        const data = new DataTransfer();
        data.items.add(new File([content], 'Vorthmere.ini'));
        document.body.dispatchEvent(
            new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}),
        );
    }, dropped);
    await waitUntil(page, (t) => window.vorthmere.settings() === t, dropped);
    await settled(page);
    assert.equal(await page.inputValue(`${setting('default_fov')} input`), '70');
    assert.equal(await page.inputValue(`${setting('enable_key2')} input`), 'VK_OEM_1');
    assert.equal(await page.textContent('[data-capture="enable"]'), 'Ctrl + VK_OEM_1');
    await page.close();
});

test("each warning of the report shows beside the keys it is about, in the report's words", async () => {
    // Files that give each warning of the README's table that concerns one key.
    const files = [
        '[Config]\nsensitivity_x = 7,2\nauto_center_time = 2.5\nlong_fov = 30 # x\nenable_key1 =\nshort_fov = wide\n' +
            'sensitivty_y = 3\n  indented\ndisable_key2 = Ctlr\n',
        '[Config]\ndefault_fov = 500\nsensitivity_y = inf\nauto_center_time = -5\nenable_key2 = 300\nlong_fov = 30\nlong_fov = 40\n',
        'short_fov = 40\n[Config]\nenable_key1 = Ctrl\ndisable_key2 = Z\n[Other]\nlong_fov = 30\n',
        '[Config]\nenable_pad1 = RBB\nenable_pad2 = Right\ndisable_pad1 = 0x9959A6F0\ndisable_pad2 = 0x9959A6F0\n',
        '[Config]\nenable_pad1 = Down\nenable_pad2 = RS\ndisable_pad1 = RS\ndisable_pad2 = Down\n',
    ];
    const {page} = await openPage(browser.context);
    for (const text of files) {
        await page.fill('#ini-text', text);
        await settled(page);
        const {warnings, settings} = readReport(await report(page));
        let beside = 0;
        for (const warning of warnings) {
            for (const key of settings.keys()) {
                const shown = await page.$$eval(`${setting(key)} .setting-warnings li`, (items) =>
                    items.map((i) => i.textContent),
                );
                const named = new RegExp(`(^|[^a-z0-9_])${key}([^a-z0-9_]|$)`).test(
                    warning.replace(/".*"/, ''),
                );
                const combination =
                    warning.startsWith('the enable and disable combinations') && /_key\d$/.test(key);
                assert.equal(shown.includes(warning), named || combination, `${key}: ${warning}`);
                if (named || combination) beside++;
            }
        }
        assert.ok(
            beside >= warnings.length - 1,
            `${text}: ${beside} of ${warnings.length} warnings beside a key`,
        );
    }
    await page.close();
});

test('during a drive a change is written for the next switch-on, and the panel says so', async () => {
    const {page} = await openPage(browser.context);
    assert.match(await page.textContent('#settings-notice'), /^A change replays the play at once/);
    assert.ok(await page.evaluate(() => window.vorthmere.live()));
    await waitUntil(page, () => window.vorthmere.frames().length > 5);
    assert.match(
        await page.textContent('#settings-notice'),
        /^Driving: .* next switch-on by the enable combination/,
    );
    await page.fill(`${setting('sensitivity_x')} input`, '3');
    // Written as Vorthmere.ini at a frame of the drive, as a player saves the file in the game.
    await waitUntil(page, () => /settings_file = "[^"]*sensitivity_x = 3/.test(window.vorthmere.recording()));
    await page.evaluate(() => window.vorthmere.stop());
    await page.close();
});

test('every control of the page has a name and is reached by the keyboard', async () => {
    const {page} = await openPage(browser.context);
    const unnamed = await page.evaluate(() => {
        const controls = document.querySelectorAll(
            'input, select, textarea, button, a[href], [role="slider"], summary',
        );
        const name = (c) =>
            c.getAttribute('aria-label') ||
            [...(c.labels ?? [])].map((l) => l.textContent).join('') ||
            c.closest('label')?.textContent ||
            c.textContent;
        return [...controls]
            .filter((c) => !c.hidden && !c.disabled && c.closest('[hidden]') === null)
            .filter((c) => !name(c).trim() || c.tabIndex < 0)
            .map((c) => c.outerHTML.slice(0, 80));
    });
    assert.deepEqual(unnamed, []);
    // The panel's controls are reached with Tab, in its order.
    await page.focus('[data-capture="enable"]');
    for (const expected of ['enable_key1', 'enable_key1', 'enable_key2', 'enable_key2']) {
        await page.keyboard.press('Tab');
        const at = await page.evaluate(
            () => document.activeElement.closest('[data-setting]')?.dataset.setting,
        );
        assert.equal(at, expected);
    }
    await page.close();
});

test('the controller combinations: buttons chosen from the list, or pressed on a controller', async () => {
    const {page, problems} = await openPage(browser.context, {beforeLoad: withTestPad});
    const press = (button, on) =>
        page.evaluate(([b, o]) => (window.testPad.buttons[b] = {pressed: o, value: o ? 1 : 0}), [button, on]);
    await page.selectOption(`${setting('enable_pad1')} select`, 'LB');
    await page.selectOption(`${setting('enable_pad2')} select`, 'Up');
    await page.click('[data-capture="disable-pad"]');
    await press(5, true); // hold RB
    await page.waitForTimeout(100);
    await press(13, true); // press Down
    await waitUntil(
        page,
        () => document.querySelector('[data-capture="disable-pad"]').textContent === 'RB + Down',
    );
    await press(13, false);
    await press(5, false);
    await settled(page);
    const file = path.join(scratch, 'controller.ini');
    fs.writeFileSync(file, await settingsText(page));
    const linux = linuxCheckIni(file);
    assert.equal(body(linux), body(await report(page)));
    const values = Object.fromEntries([...readReport(linux).settings].map(([key, s]) => [key, s.value]));
    assert.deepEqual(
        [values.enable_pad1, values.enable_pad2, values.disable_pad1, values.disable_pad2],
        [
            'LB (INPUT_FRONTEND_LB)',
            'Up (INPUT_FRONTEND_UP)',
            'RB (INPUT_FRONTEND_RB)',
            'Down (INPUT_FRONTEND_DOWN)',
        ],
    );
    assert.equal(await page.textContent('[data-capture="enable-pad"]'), 'LB + Up');
    assert.match(await page.textContent('#first-step'), /then Ctrl\+Z \(or LB \+ Up on a controller\)/);
    assert.deepEqual(problems, []);
    await page.close();
});
