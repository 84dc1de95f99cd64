// The key help the page shows, made from the key tables themselves (the page's keys, the drive's
// key map and the controller's map), so that it can never tell other keys than those that act.
import {pageKeys} from './controls.mjs';
import {keyMap, padMap} from './live_input.mjs';

const arrows = {ArrowLeft: '←', ArrowRight: '→', ArrowUp: '↑', ArrowDown: '↓'};

// A key as the help writes it, from its KeyboardEvent.key or .code.
function keyLabel(key) {
    if (key in arrows) return arrows[key];
    if (key === ' ' || key === 'Space') return 'Space';
    const match = /^(?:Key|Digit)(.)$/.exec(key);
    return match ? match[1] : key;
}

// What a session input is called in the help: its key, in words.
const inputWords = (name) => name.replace(/_/g, ' ');

// [keys, what they do] pairs, keys with the same help together, in the table's order.
function grouped(entries) {
    const groups = new Map();
    for (const [key, help] of entries) groups.set(help, [...(groups.get(help) ?? []), key]);
    return [...groups].map(([help, keys]) => [keys, help]);
}

// The page's keys outside a drive.
function pageKeyHelp() {
    return grouped(pageKeys.map((k) => [`${k.shift ? 'Shift+' : ''}${keyLabel(k.key)}`, k.help]));
}

// The drive's keyboard: the game's inputs (every key also reaches the plug-in as its message).
export function driveKeyHelp() {
    const labels = (table) => Object.keys(table).map(keyLabel);
    const each = (table, suffix = '') =>
        Object.entries(table).map(([code, input]) => [[keyLabel(code)], inputWords(input) + suffix]);
    return [
        [labels(keyMap.look), 'look'],
        [labels(keyMap.walk), 'walk forwards, backwards'],
        [labels(keyMap.turn), 'turn left, right'],
        ...each(keyMap.held, ' (held)'),
        ...each(keyMap.toggled),
        ...each(keyMap.pressed),
        [labels(keyMap.weapon), `weapon ${Object.values(keyMap.weapon).join(', ')}`],
    ];
}

// The controller, in the standard layout's names.
export function padKeyHelp() {
    const stick = (axis) => (axis < 2 ? 'left stick' : 'right stick');
    const name = (button) => padMap.buttonNames[button];
    const each = (table, suffix = '') =>
        Object.entries(table).map(([button, input]) => [[name(button)], inputWords(input) + suffix]);
    return [
        [[stick(padMap.lookAxes[0])], 'look'],
        [[stick(padMap.walkAxis)], 'walk and turn'],
        ...each(padMap.held, ' (held)'),
        ...each(padMap.toggled),
        ...each(padMap.pressed),
        [Object.keys(padMap.weapon).map(name), `weapon ${Object.values(padMap.weapon).join(', ')}`],
    ];
}

// The help as one line of "keys what" items.
function helpText(pairs) {
    return pairs.map(([keys, help]) => `${keys.join(' ')} ${help}`).join(' · ');
}

// Writes the help into the page's key lines.
export function showKeyHelp() {
    document.getElementById('page-keys').textContent = helpText(pageKeyHelp());
    document.getElementById('drive-keys').textContent = helpText(driveKeyHelp());
    document.getElementById('pad-keys').textContent = helpText(padKeyHelp());
}
