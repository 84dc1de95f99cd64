// The settings panel: every key of Vorthmere.ini with a control, the value in force, whether it
// is the default or from the file, the warnings of the plug-in's own report for that key, and a
// reset. Every control writes through the settings file's text (ini_text.mjs rewrites that key's
// line alone), and the panel shows what that text and its report say, so the form and the file
// never disagree. Each key's element is [data-setting="<ini key>"], holding one input (the number
// box, checkbox or key name) and the key's warnings.
import {setIniValue, iniValue} from './ini_text.mjs';
import {readReport, keyWarnings, fileWarnings} from './settings_report.mjs';
import {panelRows, combinations} from './settings_form.mjs';
import {keyText, combinationCaption} from './key_capture.mjs';
import {makeSlider, makeCaptureField, makePadCaptureField, element} from './panel_controls.mjs';

const combinationTitles = {
    enable: 'Switch the camera on',
    disable: 'Switch the camera off',
    'enable-pad': 'Switch the camera on from a controller',
    'disable-pad': 'Switch it off from a controller (none: the switch-on buttons do it too)',
};
const plainNumber = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

// A controller button's list: none, then every button name the plug-in reads, with the game's
// input it gives.
function buttonList(id, buttonNames) {
    const list = element('select', {id});
    list.append(element('option', {value: 'none'}, 'none'));
    for (const b of buttonNames) list.append(element('option', {value: b.name}, `${b.name} (${b.input})`));
    return list;
}

// The input of one key, and how a change in it becomes the key's text in the file.
function keyInput(row, id, write, buttonNames) {
    if (row.control === 'button') {
        const list = buttonList(id, buttonNames);
        list.addEventListener('change', () => write(list.value));
        return list;
    }
    if (row.control === 'checkbox') {
        const input = element('input', {type: 'checkbox', id});
        input.addEventListener('change', () => write(input.checked ? '1' : '0'));
        return input;
    }
    const numeric = row.control === 'slider' || row.control === 'number';
    const input = element(
        'input',
        numeric ? {type: 'number', id, step: 'any'} : {type: 'text', id, spellcheck: 'false'},
    );
    if (numeric && row.min !== undefined) input.setAttribute('min', String(row.min));
    if (row.control === 'slider') input.setAttribute('max', String(row.max));
    input.addEventListener(numeric ? 'input' : 'change', () => {
        const value = input.value.trim();
        if (value !== '' && (!numeric || input.validity.valid || plainNumber.test(value))) write(value);
    });
    return input;
}

// One key's element: label, control, unit and limits, value in force and origin, reset, warnings.
function keyElement(row, edit, buttonNames) {
    const id = `setting-${row.key}`;
    const root = element('div', {class: 'setting', 'data-setting': row.key});
    const write = (value) => edit((text) => setIniValue(text, row.key, value));
    const input = keyInput(row, id, write, buttonNames);
    const label = element('label', {for: id}, row.label);
    const name = element('code', {}, row.key);
    const controls = element('span', {class: 'setting-control'});
    let slider = null;
    if (row.control === 'slider') {
        slider = makeSlider({
            ...row,
            label: `${row.label}, slider`,
            onInput: (value) => {
                input.value = String(value);
                write(String(value));
            },
        });
        controls.append(slider.element);
    }
    controls.append(input);
    if (row.unit) controls.append(element('span', {class: 'setting-unit'}, row.unit));
    const inForce = element('span', {class: 'setting-in-force'});
    const origin = element('span', {class: 'setting-origin'});
    const reset = element(
        'button',
        {
            type: 'button',
            class: 'setting-reset',
            'aria-label': `${row.key}: reset to the default ${row.defaultText}`,
        },
        'reset',
    );
    reset.addEventListener('click', () => write(row.defaultText));
    const state = element('span', {class: 'setting-state'});
    state.append(inForce, ' ', origin, ' ', reset);
    if (row.limit)
        state.append(' ', element('span', {class: 'setting-limit'}, `the plug-in takes ${row.limit}`));
    const warnings = element('ul', {class: 'setting-warnings'});
    root.append(label, name, controls, state, warnings);
    return {row, root, input, slider, inForce, origin, warnings};
}

// A combination's fieldset and its capture field: a click, then the keys (or the controller's
// buttons) pressed write both of its keys.
function combinationGroup(name, keys, pad, {keyNames, edit}) {
    const set = element('fieldset', {class: 'combination'});
    set.append(element('legend', {}, combinationTitles[name] ?? name));
    const writeAll = (values) =>
        edit((text) => values.reduce((t, value, i) => setIniValue(t, keys[i], value), text));
    const capture = pad
        ? makePadCaptureField({
              name,
              label: `${combinationTitles[name]}: click, then press the buttons on the controller`,
              onCaptured: writeAll,
          })
        : makeCaptureField({
              name,
              label: `${combinationTitles[name]}: click, then press the keys`,
              onCaptured: (codes) => writeAll(codes.map((code) => keyText(code, keyNames))),
          });
    set.append(capture.element);
    return {...capture, set, keys, pad};
}

// Builds the panel into `root`: {settingRows, keyNames, buttonNames} as the module hands them
// over, and edit(change), which the page gives to apply change(text) to the settings file's text.
export function buildSettingsPanel(root, {settingRows, keyNames, buttonNames, edit}) {
    const rows = panelRows(settingRows, keyNames);
    const groups = combinations(rows);
    const notice = element('p', {id: 'settings-notice', class: 'settings-notice'});
    const general = element('ul', {id: 'settings-file-warnings', class: 'setting-warnings'});
    root.append(notice, general);
    const panel = {root, rows, keyNames, groups, keys: new Map(), captures: {}, notice, general};
    for (const row of rows) {
        if (row.combination && !panel.captures[row.combination]) {
            const group = combinationGroup(
                row.combination,
                groups[row.combination],
                row.control === 'button',
                {
                    keyNames,
                    edit,
                },
            );
            panel.captures[row.combination] = group;
            root.append(group.set);
        }
        const key = keyElement(row, edit, buttonNames);
        panel.keys.set(row.key, key);
        (row.combination ? panel.captures[row.combination].set : root).append(key.root);
    }
    return panel;
}

// What a control shows: the file's text for the key when the control can hold it, else the
// value in force ("7,2" is in force as 7, and the warning beside says why).
function shownValue(key, written, outcome) {
    const inForce = outcome ? outcome.value.split(' ')[0] : key.row.defaultText;
    if (key.row.control === 'checkbox') return inForce === '1';
    if (key.row.control === 'button') return written || inForce;
    if (key.row.control === 'combination' || key.row.control === 'text')
        return written ?? key.row.defaultText;
    return written !== null && plainNumber.test(written) ? written : inForce;
}

// The code a key's written text names (a key name, or a plain decimal code), as soon as it is
// written; else the code in force, as the report gives it; null for none.
function writtenCode(written, outcome, keyNames) {
    if (written !== null && /^\d+$/.test(written)) return Number(written);
    const named =
        written === null ? null : keyNames.find((k) => k.name.toLowerCase() === written.toLowerCase());
    if (named) return named.code;
    const inForce = Number(outcome?.value.split(' ')[0]);
    return Number.isInteger(inForce) ? inForce : null;
}

// A control set to a value; a list gets an entry for a value written otherwise than it lists
// ("rb", "INPUT_LOOK_BEHIND", "0x9959A6F0").
function showValue(input, value) {
    if (input.type === 'checkbox') input.checked = value;
    else if (input.tagName === 'SELECT' && ![...input.options].some((o) => o.value === value))
        input.append(element('option', {value}, value));
    input.value = value;
}

// A controller combination as the field shows it: "LB + Up", "none", or the one button.
function buttonsCaption(keys, text, report) {
    const names = keys.map((k) => iniValue(text, k) || report.settings.get(k)?.value.split(' ')[0] || 'none');
    if (names.includes('none')) return 'none';
    return names[0] === names[1] ? names[0] : names.join(' + ');
}

function fillList(list, items) {
    list.replaceChildren(...items.map((text) => element('li', {}, text)));
}

// Shows the settings of `text` as `reportText` (the plug-in's report of it) describes them; a
// control being typed in is left as it is. `driving` says that a drive runs, where a change is
// read at the next switch-on by the enable combination, as in the game.
export function showSettings(panel, {text, reportText, driving}) {
    const report = readReport(reportText ?? '');
    const keys = [...panel.keys.keys()];
    // The keys of the two keyboard combinations, which the same-keys warning is about.
    const combinationKeys = [...(panel.groups.enable ?? []), ...(panel.groups.disable ?? [])];
    for (const [name, key] of panel.keys) {
        const outcome = report.settings.get(name);
        const written = iniValue(text, name);
        const value = shownValue(key, written, outcome);
        if (document.activeElement !== key.input) showValue(key.input, value);
        if (key.slider) key.slider.show(Number(value));
        key.inForce.textContent = outcome ? `in force: ${outcome.value}` : '';
        key.origin.textContent = outcome
            ? outcome.reason
                ? `${outcome.origin} (${outcome.reason})`
                : outcome.origin
            : '';
        key.root.classList.toggle('from-file', outcome?.origin === 'from the file');
        fillList(key.warnings, keyWarnings(report, name, combinationKeys));
    }
    for (const capture of Object.values(panel.captures)) {
        if (capture.pad) {
            capture.show(buttonsCaption(capture.keys, text, report));
            continue;
        }
        const codes = capture.keys.map((k) =>
            writtenCode(iniValue(text, k), report.settings.get(k), panel.keyNames),
        );
        capture.show(
            codes.every((c) => c !== null) ? combinationCaption(codes[0], codes[1], panel.keyNames) : '',
        );
    }
    fillList(panel.general, [
        ...fileWarnings(report, keys, combinationKeys),
        ...(report.unlisted ? [report.unlisted] : []),
    ]);
    panel.notice.textContent = driving
        ? 'Driving: a change is written to Vorthmere.ini at once, and the plug-in reads it at its next switch-on by the enable combination, as in the game (switch off, then on).'
        : 'A change replays the play at once with the new Vorthmere.ini.';
}

// The page's first line: how to switch the camera on, with the enable combination in force.
export function firstStep(reportText, keyNames) {
    const settings = readReport(reportText ?? '').settings;
    const first = (key) => (settings.get(key)?.value ?? '').split(' ')[0];
    const codes = ['enable_key1', 'enable_key2'].map((key) => Number(first(key)));
    const keys = codes.every((code) => settings.size > 0 && Number.isInteger(code))
        ? combinationCaption(codes[0], codes[1], keyNames).replace(/ \+ /g, '+')
        : 'the enable combination';
    const buttons = ['enable_pad1', 'enable_pad2'].map(first);
    const pad = buttons.every((b) => b && b !== 'none') ? ` (or ${buttons.join(' + ')} on a controller)` : '';
    return (
        `Press Drive, then ${keys}${pad} to switch the camera on, and look around with the mouse or the arrow ` +
        'keys. Set your keys and sensitivities beside the view, then Download Vorthmere.ini.'
    );
}
