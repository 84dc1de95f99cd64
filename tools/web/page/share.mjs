// Share links on the page: the address of the shown play and cursor, with the play packed into
// its fragment (share_link.mjs), and the play a link opened with. While the shown play is the one
// the address holds, the address keeps it as the cursor moves.
import {pageState, cursorFrame} from './state.mjs';
import {encodePlay, decodePlay, readFragment, fragmentOf} from './share_link.mjs';
import {liveRecording} from './live.mjs';

let shared = null; // {play, token}: the play that the address's play= part holds

// The share address of the shown play at the cursor. A drive in progress is shared as its
// recording so far.
export async function shareAddress() {
    const play = pageState.play,
        frame = cursorFrame().frame;
    const texts = pageState.live
        ? {session: liveRecording(), ini: null, clock: Date.now()}
        : {session: play.sessionText, ini: play.iniGiven, clock: play.clock};
    const token = await encodePlay(texts);
    if (!pageState.live && pageState.play === play) shared = {play, token};
    return `${location.href.split('#')[0]}${fragmentOf(frame, token)}`;
}

// The address's fragment for a frame of the shown play.
export function addressFragment(frame) {
    return fragmentOf(frame, shared && shared.play === pageState.play ? shared.token : null);
}

// What the page's address asks to open: {frame (or null), texts ({session, ini, clock}, or null
// for none), reason (why a link's play cannot be read, or null), token}.
export async function addressedPlay() {
    const fragment = readFragment(location.hash);
    if (!fragment.play) return {frame: fragment.frame, texts: null, reason: null};
    const decoded = await decodePlay(fragment.play);
    if (!decoded.ok) return {frame: fragment.frame, texts: null, reason: decoded.reason};
    const texts = {session: decoded.session, ini: decoded.ini ?? undefined, clock: decoded.clock};
    return {frame: fragment.frame, texts, reason: null, token: fragment.play};
}

// The shown play is the one the link held.
export function keepShared(token) {
    shared = {play: pageState.play, token};
}
