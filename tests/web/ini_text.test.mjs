// The settings file as the panel edits it: the value the text gives each key, by inih's rules,
// and edits that rewrite one line; checked by hand-worked rows and against the plug-in's own
// read (the Linux vorthmere-sim --check-ini).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {iniValue, setIniValue} from '../../tools/web/page/ini_text.mjs';
import {readReport} from '../../tools/web/page/settings_report.mjs';
import {linuxCheckIni, scratchFile} from './linux_sim.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const long = (n) => 'x'.repeat(n);

test('the value a text gives a key, by the rules of the plug-in read', () => {
    // [what, text, key, the value read (null: the file does not give the key)]
    const rows = [
        ['absent', '[Config]\nshort_fov = 40\n', 'long_fov', null],
        ['capitals in section and key', '[CONFIG]\nEnable_Key1 = 0x5A\n', 'enable_key1', '0x5A'],
        ['colon as separator, first of = and :', '[Config]\nlong_fov : 3=4\n', 'long_fov', '3=4'],
        ['before any section', 'long_fov = 3\n[Config]\n', 'long_fov', null],
        ['another section', '[Config]\n[Other]\nlong_fov = 3\n', 'long_fov', null],
        ['white space inside the brackets', '[ Config ]\nlong_fov = 3\n', 'long_fov', null],
        ['a second [Config] section', '[Config]\n[x]\n[config]\nlong_fov = 3\n', 'long_fov', '3'],
        ['inline comment after white space', '[Config]\nlong_fov = 30 ; narrower\n', 'long_fov', '30'],
        ['a ; without white space before it is text', '[Config]\nlong_fov = 30;x\n', 'long_fov', '30;x'],
        ['# after a value is text', '[Config]\nlong_fov = 30 # x\n', 'long_fov', '30 # x'],
        ['comment lines', '[Config]\n;long_fov = 1\n# long_fov = 2\nlong_fov = 3\n', 'long_fov', '3'],
        ['the first value counts', '[Config]\nshort_fov = 40\nshort_fov = 50\n', 'short_fov', '40'],
        ['an empty first value adds nothing', '[Config]\nshort_fov =\nshort_fov = 50\n', 'short_fov', '50'],
        ['all values empty', '[Config]\nshort_fov =\nshort_fov = ; x\n', 'short_fov', ''],
        ['a continuation fills an empty value', '[Config]\nshort_fov =\n  50\n', 'short_fov', '50'],
        [
            'an indented key line continues the key above',
            '[Config]\nshort_fov = 40\n  long_fov = 3\n',
            'long_fov',
            null,
        ],
        ['an indented key line right after a header is a key', '[Config]\n  long_fov = 3\n', 'long_fov', '3'],
        [
            'a comment between keeps the continuation',
            '[Config]\na = 1\n; c\n\n  long_fov = 3\n',
            'long_fov',
            null,
        ],
        ['a header ends the continuation', '[Config]\na = 1\n[Config]\n  long_fov = 3\n', 'long_fov', '3'],
        ['a line without = is skipped', '[Config]\nlong_fov 3\nlong_fov = 4\n', 'long_fov', '4'],
        ['a header cut by a comment is skipped', '[Config]\n[Other ;]\nlong_fov = 4\n', 'long_fov', '4'],
        ['byte-order mark', '\ufeff[Config]\nlong_fov = 4\n', 'long_fov', '4'],
        ['CR LF', '[Config]\r\nlong_fov = 4\r\n', 'long_fov', '4'],
        ['no line end at the end', '[Config]\nlong_fov = 4', 'long_fov', '4'],
        ['a NUL ends the line', '[Config]\nlong_fov = 4\u00005\n', 'long_fov', '4'],
        ['199 bytes are read', `[Config]\nlong_fov = ${long(187)}yz\n`, 'long_fov', `${long(187)}y`],
        [
            '199 bytes, counted in UTF-8',
            `[Config]\nlong_fov = ${'é'.repeat(94)}zz\n`,
            'long_fov',
            'é'.repeat(94),
        ],
    ];
    for (const [what, text, key, expected] of rows) assert.equal(iniValue(text, key), expected, what);
});

test('an edit rewrites only the line that gives the key its value', () => {
    // [what, text, key, value, the text after]
    const rows = [
        [
            'comment after the value kept',
            '; mine\n[Config]\nlong_fov = 30 ; narrow\nshort_fov=4\n',
            'long_fov',
            '25',
            '; mine\n[Config]\nlong_fov = 25 ; narrow\nshort_fov=4\n',
        ],
        ['spacing kept', '[Config]\nshort_fov=4\n', 'short_fov', '5', '[Config]\nshort_fov=5\n'],
        ['the name as written', '[config]\nSHORT_FOV : 4\n', 'short_fov', '5', '[config]\nSHORT_FOV : 5\n'],
        [
            'the first of repeats',
            '[Config]\nshort_fov = 4\nshort_fov = 9\n',
            'short_fov',
            '5',
            '[Config]\nshort_fov = 5\nshort_fov = 9\n',
        ],
        [
            'the first value, not an empty one',
            '[Config]\nshort_fov =\nshort_fov = 9\n',
            'short_fov',
            '5',
            '[Config]\nshort_fov =\nshort_fov = 5\n',
        ],
        ['an empty value', '[Config]\nshort_fov =\n', 'short_fov', '5', '[Config]\nshort_fov = 5\n'],
        [
            'an empty value before a comment',
            '[Config]\nshort_fov = ;c\n',
            'short_fov',
            '5',
            '[Config]\nshort_fov = 5 ;c\n',
        ],
        ['CR LF kept', '[Config]\r\nshort_fov = 4\r\n', 'short_fov', '5', '[Config]\r\nshort_fov = 5\r\n'],
        [
            "missing: after the section's last key",
            '[Config]\na = 1\n\n[Other]\nb = 2\n',
            'long_fov',
            '3',
            '[Config]\na = 1\nlong_fov = 3\n\n[Other]\nb = 2\n',
        ],
        [
            'missing: after a continuation',
            '[Config]\na = 1\n  more\n',
            'long_fov',
            '3',
            '[Config]\na = 1\n  more\nlong_fov = 3\n',
        ],
        [
            'missing: right after an empty section',
            '[Config]\n[Other]\n',
            'long_fov',
            '3',
            '[Config]\nlong_fov = 3\n[Other]\n',
        ],
        [
            'missing with CR LF',
            '[Config]\r\na = 1\r\n',
            'long_fov',
            '3',
            '[Config]\r\na = 1\r\nlong_fov = 3\r\n',
        ],
        [
            'no [Config]: added at the end',
            '; notes\nlong_fov = 3',
            'long_fov',
            '4',
            '; notes\nlong_fov = 3\n[Config]\nlong_fov = 4\n',
        ],
        ['an empty file', '', 'enable_key1', 'K', '[Config]\nenable_key1 = K\n'],
        [
            'too long to hold the value: a line before it',
            `[Config]\nlong_fov${' '.repeat(185)}= 3\n`,
            'long_fov',
            '35.25',
            `[Config]\nlong_fov = 35.25\nlong_fov${' '.repeat(185)}= 3\n`,
        ],
        ['a value the form may not write', '[Config]\n', 'long_fov', '3 ; x', '[Config]\n'],
    ];
    for (const [what, text, key, value, expected] of rows)
        assert.equal(setIniValue(text, key, value), expected, what);
});

// One value of each kind the panel writes, and what the report then shows for it.
const written = {
    enable_key1: ['K', '75 (K)'],
    enable_key2: ['53', '53'],
    disable_key1: ['VK_OEM_1', '186'],
    disable_key2: ['F5', '116 (F5)'],
    enable_on_default: ['1', '1'],
    sensitivity_x: ['5.5', '5.5'],
    sensitivity_y: ['0.25', '0.25'],
    disable_in_scope: ['1', '1'],
    auto_center_time: ['12', '12'],
    default_fov: ['61.5', '61.5'],
    short_fov: ['40', '40'],
    long_fov: ['30.25', '30.25'],
    enable_pad1: ['LB', 'LB (INPUT_FRONTEND_LB)'],
    disable_pad2: ['Down', 'Down (INPUT_FRONTEND_DOWN)'],
};

function reportOf(text, name) {
    return readReport(linuxCheckIni(scratchFile(name, text)));
}

test('each key set in any settings file reads back in the plug-in as set, and nothing else changes', () => {
    const folder = path.join(root, 'tests/data/settings_reports');
    const files = fs
        .readdirSync(folder)
        .filter((name) => name.endsWith('.ini') && !['utf16.ini', 'latin1.ini'].includes(name)) // text, as an editor holds it
        .map((name) => [name, fs.readFileSync(path.join(folder, name), 'utf8')]);
    files.push(['packaged', fs.readFileSync(path.join(root, 'packaging/Vorthmere.ini'), 'utf8')]);
    for (const [name, text] of files) {
        const before = reportOf(text, 'before.ini');
        for (const [key, [value, shown]] of Object.entries(written)) {
            const edited = setIniValue(text, key, value);
            const after = reportOf(edited, 'after.ini');
            assert.deepEqual(
                after.settings.get(key),
                {value: shown, origin: 'from the file', reason: ''},
                `${name}: ${key}`,
            );
            for (const [other, outcome] of before.settings) {
                if (other !== key)
                    assert.deepEqual(after.settings.get(other), outcome, `${name}: ${key} changed ${other}`);
            }
            assert.equal(iniValue(edited, key), value, `${name}: ${key} read back`);
            const kept = text.split('\n').filter((line) => !edited.split('\n').includes(line));
            assert.ok(kept.length <= 1, `${name}: ${key} changed lines ${JSON.stringify(kept)}`);
        }
    }
});
