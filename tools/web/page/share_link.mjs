// A play carried in the page's address: the session, the settings file and the play's clock,
// compressed into the fragment (#frame=N&play=...), which a browser never sends to a server.
// Opening the address plays exactly that again. Only what both Node 18 and current browsers have
// is used: CompressionStream's 'deflate' (zlib) and base64 by btoa and atob.

const shareVersion = 1;
const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8', {fatal: true});

async function throughStream(bytes, stream) {
    const piped = new Blob([bytes]).stream().pipeThrough(stream);
    return new Uint8Array(await new Response(piped).arrayBuffer());
}

export function toBase64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
        binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The bytes of base64url text, or null when it is not base64url.
export function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
}

// The fragment's play= value for a play: {session, ini (text or null for the session's own
// [settings]), clock (the play's time, in ms since 1970)}.
export async function encodePlay({session, ini, clock}) {
    const json = JSON.stringify({v: shareVersion, session, ini: ini ?? null, clock});
    return toBase64Url(await throughStream(encoder.encode(json), new CompressionStream('deflate')));
}

function failed(reason) {
    return {ok: false, reason};
}

// The play a fragment's play= value holds: {ok: true, session, ini, clock}, or {ok: false,
// reason} saying why it cannot be read.
export async function decodePlay(text) {
    const packed = fromBase64Url(text);
    if (!packed)
        return failed('the link is damaged: its play= part has characters that no link of the page has');
    let json;
    try {
        json = decoder.decode(await throughStream(packed, new DecompressionStream('deflate')));
    } catch {
        return failed('the link is damaged or cut short: its play cannot be unpacked');
    }
    let shared;
    try {
        shared = JSON.parse(json);
    } catch {
        return failed('the link is damaged: its play is not a play of this page');
    }
    if (shared?.v !== shareVersion) {
        return failed(
            `the link was made by another version of the page (link version ${shared?.v}, this page reads ${shareVersion})`,
        );
    }
    const {session, ini, clock} = shared;
    if (
        typeof session !== 'string' ||
        (ini !== null && typeof ini !== 'string') ||
        !Number.isSafeInteger(clock)
    ) {
        return failed('the link is damaged: its play lacks the session, the settings or the time');
    }
    return {ok: true, session, ini, clock};
}

// The fragment's parts: {frame (number or null), play (text or null)}. Unknown parts are left out.
export function readFragment(hash) {
    const parts = new URLSearchParams(hash.replace(/^#/, ''));
    const frame = parts.get('frame');
    return {
        frame: frame !== null && /^\d+$/.test(frame) ? Number(frame) : null,
        play: parts.get('play'),
    };
}

// The fragment for a frame, and a play when there is one.
export function fragmentOf(frame, play) {
    return play ? `#frame=${frame}&play=${play}` : `#frame=${frame}`;
}
