// The settings panel's rows: each key of Vorthmere.ini as the module hands it over (its kind and
// default), with how a player sets it: a combination captured from the keyboard or a controller
// (its buttons also chosen from the plug-in's list), a slider beside a number box with the
// README's limits and units, a number, or a checkbox. A key the page has no
// row for (a newer plug-in's) gets a text box, so every key can be set.
import {keyText} from './key_capture.mjs';

const sensitivity = (what) => ({
    control: 'slider',
    min: 0,
    max: 20,
    step: 0.1,
    unit: `degrees of ${what} per frame at full look input`,
    limit: 'any finite number',
});
const fieldOfView = (what) => ({
    control: 'slider',
    min: 1,
    max: 179,
    step: 0.5,
    unit: 'degrees',
    limit: 'above 0 and below 180',
    what,
});

// How each key is shown; the label says what it does, as the README's settings table does.
export const settingControls = {
    enable_key1: {control: 'combination', combination: 'enable', label: 'Switch on: first key'},
    enable_key2: {control: 'combination', combination: 'enable', label: 'Switch on: second key'},
    disable_key1: {control: 'combination', combination: 'disable', label: 'Switch off: first key'},
    disable_key2: {control: 'combination', combination: 'disable', label: 'Switch off: second key'},
    enable_on_default: {
        control: 'checkbox',
        label: 'Switch the camera on as soon as the game starts the plug-in (read only at start)',
    },
    sensitivity_x: {...sensitivity('heading'), label: 'Look left and right (sensitivity_x)'},
    sensitivity_y: {...sensitivity('pitch'), label: 'Look up and down (sensitivity_y)'},
    disable_in_scope: {
        control: 'checkbox',
        label: 'Switch the camera off while a scope is up, and on again after it',
    },
    auto_center_time: {
        control: 'number',
        min: 0,
        step: 1,
        unit: "the game's idle counts (frames without look input)",
        limit: '0 or more',
        label: 'Re-centre on a horse after',
    },
    default_fov: {...fieldOfView('not aiming'), label: 'Field of view, not aiming'},
    short_fov: {...fieldOfView('short-class weapon'), label: 'Field of view, aiming a short-class weapon'},
    long_fov: {...fieldOfView('long-class weapon'), label: 'Field of view, aiming a long-class weapon'},
    enable_pad1: {control: 'button', combination: 'enable-pad', label: 'Switch on: first button'},
    enable_pad2: {control: 'button', combination: 'enable-pad', label: 'Switch on: second button'},
    disable_pad1: {control: 'button', combination: 'disable-pad', label: 'Switch off: first button'},
    disable_pad2: {control: 'button', combination: 'disable-pad', label: 'Switch off: second button'},
};

// The shortest text that reads back as the same 32-bit float ("52.282005", "7.2", "45").
export function floatText(value) {
    const float = Math.fround(value);
    if (!Number.isFinite(float)) return String(float);
    for (let digits = 1; digits <= 9; digits++) {
        const text = String(Number(float.toPrecision(digits)));
        if (Math.fround(Number(text)) === float) return text;
    }
    return String(float);
}

// The default as the file would hold it: a key by its name, a real as the float the plug-in
// stores, an integer as it is.
export function defaultText(row, keyNames) {
    if (row.kind === 'key') return keyText(row.fallback, keyNames);
    if (row.kind === 'button') return 'none'; // no button: the plug-in never asks the game
    return row.kind === 'real' ? floatText(row.fallback) : String(row.fallback);
}

// The panel's rows, in the plug-in's order: {key, kind, fallback, reloaded, defaultText, control,
// label, ...} for every key the module hands over.
export function panelRows(settingRows, keyNames) {
    return settingRows.map((row) => ({
        ...row,
        defaultText: defaultText(row, keyNames),
        ...(settingControls[row.key] ?? {control: 'text', label: row.key}),
    }));
}

// The keys of each combination, in the plug-in's order: {enable: [...], disable: [...],
// 'enable-pad': [...], 'disable-pad': [...]}.
export function combinations(rows) {
    const keys = {};
    for (const row of rows) if (row.combination) (keys[row.combination] ??= []).push(row.key);
    return keys;
}

// The settings in force that differ between two reports (as readReport gives them), in the
// plug-in's order: [{key, a, b}] with each side's value as the report shows it.
export function settingsDifferences(a, b) {
    const differences = [];
    for (const [key, outcome] of a.settings) {
        const other = b.settings.get(key);
        if (other && other.value !== outcome.value) differences.push({key, a: outcome.value, b: other.value});
    }
    return differences;
}
