// Live mode's controls: the Drive button, the keys and the mouse while a drive runs (they go to
// the drive, not to the browser or the cursor keys), the tab's visibility, and the saved session.
import {pageState} from './state.mjs';
import {
    startLive,
    stopLive,
    liveRecording,
    liveKeyDown,
    liveKeyUp,
    liveMouse,
    liveBlur,
    liveVisibilityChanged,
} from './live.mjs';
import {keyForFocus} from './controls.mjs';
import {editorTexts, bindDownload} from './editors.mjs';

// Keys typed into an editor stay there; every other key is the drive's.
function driveKey(event, down) {
    if (!pageState.live || keyForFocus(event.target)) return;
    event.preventDefault(); // no undo, find, reload or focus change while driving
    event.stopImmediatePropagation();
    if (down) liveKeyDown(event);
    else liveKeyUp(event);
}

export function toggleLive() {
    if (pageState.live) stopLive();
    else startLive(editorTexts());
}

export function bindLiveControls() {
    // Capturing, so that the cursor keys' own handling never sees a drive's keys.
    window.addEventListener('keydown', (event) => driveKey(event, true), true);
    window.addEventListener('keyup', (event) => driveKey(event, false), true);
    window.addEventListener('blur', liveBlur);
    document.addEventListener('visibilitychange', liveVisibilityChanged);
    document.getElementById('drive-button').addEventListener('click', (event) => {
        toggleLive();
        event.target.blur(); // Space and Enter are the drive's now, not the button's
    });
    const eye = document.getElementById('eye-view');
    eye.addEventListener('click', () => {
        if (pageState.live && eye.requestPointerLock) eye.requestPointerLock();
    });
    document.addEventListener('mousemove', (event) => {
        if (!pageState.live || document.pointerLockElement !== eye) return;
        liveMouse(event.movementX, event.movementY);
    });
    bindDownload('save-drive', () => liveRecording() ?? '');
}
