// A key combination captured as a player presses it, and written as the plug-in reads it: each
// key by the name the plug-in reads back to the same code, or by its code where no name exists
// (the digit keys above the letters). The names are the plug-in's own table, handed over by the
// module, so the page can never write a name that the plug-in does not know.

const escapeKey = 27;

// The text a key code is written as in Vorthmere.ini: its first name in the plug-in's table
// (short names come before the Windows VK_ names), or the code.
export function keyText(code, keyNames) {
    const named = keyNames.find((k) => k.code === code);
    return named ? named.name : String(code);
}

// How the panel shows a key: its name, and the character for a digit key's code.
export function keyCaption(code, keyNames) {
    const text = keyText(code, keyNames);
    return code >= 48 && code <= 57 && text === String(code) ? `${text} (the ${code - 48} key)` : text;
}

// "Ctrl + K", or "K" for a combination of one key pressed alone.
export function combinationCaption(first, second, keyNames) {
    if (first === second) return keyCaption(first, keyNames);
    return `${keyCaption(first, keyNames)} + ${keyCaption(second, keyNames)}`;
}

// A capture in progress: the codes pressed so far, in order.
export function startCapture() {
    return {pressed: [], held: new Set(), result: null};
}

// A key went down during the capture (code null for a key the host has no code for). The second
// different key completes the combination, the first held with it; Esc cancels.
export function captureKeyDown(capture, code) {
    if (capture.result) return capture;
    if (code === escapeKey) return {...capture, result: {cancelled: true}};
    if (code === null || capture.pressed.includes(code)) return capture;
    const pressed = [...capture.pressed, code];
    const held = new Set(capture.held).add(code);
    const result = pressed.length === 2 ? {keys: pressed} : null;
    return {pressed, held, result};
}

// A key came up during the capture: a key pressed and let go alone is a combination of that key
// twice (the plug-in then needs only that key held).
export function captureKeyUp(capture, code) {
    if (capture.result || !capture.held.has(code)) return capture;
    const held = new Set(capture.held);
    held.delete(code);
    const result = held.size === 0 && capture.pressed.length === 1 ? {keys: [code, code]} : null;
    return {...capture, held, result};
}
