// Share links under Node: a play packed into the address comes back exactly, and a link that
// cannot be read says why.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import zlib from 'node:zlib';
import {
    encodePlay,
    decodePlay,
    toBase64Url,
    fromBase64Url,
    readFragment,
    fragmentOf,
} from '../../tools/web/page/share_link.mjs';

const packed = (text) => toBase64Url(zlib.deflateSync(Buffer.from(text)));

test('a play comes back from its link exactly', async () => {
    const rows = [
        {session: 'duration = 1.0\n', ini: null, clock: 0},
        {
            session: '# é ✓ 🐎 "quotes" \\ \r\n\0',
            ini: '[Config]\nenable_key2 = K ; mine\n',
            clock: 1765300000123,
        },
        {
            session: 'events = [\n' + '  { time = 1.0, look = [0.2, 0.0] },\n'.repeat(5000) + ']\n',
            ini: '',
            clock: 1,
        },
    ];
    for (const play of rows) {
        const text = await encodePlay(play);
        assert.match(text, /^[A-Za-z0-9_-]+$/, 'only characters an address keeps as they are');
        assert.deepEqual(await decodePlay(text), {ok: true, ...play});
    }
    const big = await encodePlay(rows[2]);
    assert.ok(big.length < rows[2].session.length / 50, `compressed: ${big.length} characters`);
});

test('base64url round-trips every byte value and length', () => {
    for (let length = 0; length < 70; length++) {
        const bytes = Uint8Array.from({length}, (_, i) => (i * 97 + length) & 0xff);
        const text = toBase64Url(bytes);
        assert.equal(text, Buffer.from(bytes).toString('base64url'), `length ${length}`);
        assert.deepEqual(fromBase64Url(text), bytes, `length ${length}`);
    }
    assert.equal(fromBase64Url('ab+c'), null);
    assert.equal(fromBase64Url('abcde'), null); // no byte count leaves one character over
});

test('a link that cannot be read says why', async () => {
    const good = await encodePlay({session: 'duration = 2.0\n', ini: null, clock: 5});
    const flipped = Buffer.from(fromBase64Url(good));
    flipped[flipped.length - 1] ^= 0x01; // the checksum no longer fits
    // [what, play= text, the start of the reason]
    const rows = [
        ['characters no link has', 'abc%20def', 'the link is damaged: its play= part has characters'],
        ['cut short', good.slice(0, good.length - 8), 'the link is damaged or cut short'],
        ['one byte changed', toBase64Url(flipped), 'the link is damaged or cut short'],
        ['not compressed', toBase64Url(Buffer.from('{"v":1}')), 'the link is damaged or cut short'],
        ['not JSON', packed('duration = 2'), 'the link is damaged: its play is not a play of this page'],
        [
            'not UTF-8',
            toBase64Url(zlib.deflateSync(Buffer.from([0x22, 0xff, 0x22]))),
            'the link is damaged or cut short',
        ],
        [
            'another version',
            packed('{"v":2,"session":"","ini":null,"clock":0}'),
            'the link was made by another version of the page (link version 2',
        ],
        ['no version', packed('[]'), 'the link was made by another version'],
        ['no session', packed('{"v":1,"ini":null,"clock":0}'), 'the link is damaged: its play lacks'],
        [
            'settings not text',
            packed('{"v":1,"session":"","ini":5,"clock":0}'),
            'the link is damaged: its play lacks',
        ],
        ['no clock', packed('{"v":1,"session":"","ini":null}'), 'the link is damaged: its play lacks'],
    ];
    for (const [what, text, reason] of rows) {
        const decoded = await decodePlay(text);
        assert.equal(decoded.ok, false, what);
        assert.ok(decoded.reason.startsWith(reason), `${what}: ${decoded.reason}`);
    }
});

test('the fragment carries the frame and the play', () => {
    // [hash, frame, play]
    const rows = [
        ['', null, null],
        ['#frame=300', 300, null],
        ['#frame=12&play=abc_-', 12, 'abc_-'],
        ['#play=xyz&frame=0', 0, 'xyz'],
        ['#frame=-3', null, null],
        ['#frame=1e3', null, null],
        ['#live', null, null],
    ];
    for (const [hash, frame, play] of rows) assert.deepEqual(readFragment(hash), {frame, play}, hash);
    assert.equal(fragmentOf(40, null), '#frame=40');
    assert.equal(fragmentOf(40, 'abc'), '#frame=40&play=abc');
    assert.deepEqual(readFragment(fragmentOf(7, 'a-b_c')), {frame: 7, play: 'a-b_c'});
});
