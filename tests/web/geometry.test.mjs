// The page's geometry and the views' drawing, under Node with no canvas. Expected values are
// worked out by hand (or by a second formula, written out here), never by the function under test.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {
    project,
    viewCone,
    worldToMap,
    cameraAxes,
    dot,
    groundOf,
    groundHeight,
    groundGrid,
    standingBoxes,
    orbitRadius,
    sidePoint,
    sideGround,
    sideCamera,
    sideBox,
} from '../../tools/web/page/geometry.mjs';
import {drawEye} from '../../tools/web/page/eye_view.mjs';
import {drawMap} from '../../tools/web/page/map_view.mjs';
import {drawSide} from '../../tools/web/page/side_view.mjs';
import {
    drawTimeline,
    timelineX,
    timelineIndexAt,
    zoomWindow,
    panWindow,
    narrowestWindow,
} from '../../tools/web/page/timeline_view.mjs';
import {eyeAspect} from '../../tools/web/page/surface.mjs';
import {recordingContext, frameStateWith} from './recording_context.mjs';

const close = (actual, expected, what, within = 1e-6) =>
    assert.ok(Math.abs(actual - expected) < within, `${what}: ${actual} != ${expected}`);
const closePoint = (actual, expected, what) => {
    close(actual.x, expected.x, `${what} x`);
    close(actual.y, expected.y, `${what} y`);
};
const tan = (degrees) => Math.tan((degrees * Math.PI) / 180);

test('the view cone points along the heading, never wrapped', () => {
    // heading, the unit direction the cone's middle must take on the ground
    const rows = [
        [0, 0, 1],
        [90, -1, 0],
        [180, 0, -1],
        [-90, 1, 0],
        [450, -1, 0],
        [-30, 0.5, Math.sqrt(3) / 2],
    ];
    for (const [heading, dx, dy] of rows) {
        const cone = viewCone({x: 2, y: 3, pitch: 0, heading, fov: 50}, 10);
        const mid = {x: (cone.left.x + cone.right.x) / 2 - 2, y: (cone.left.y + cone.right.y) / 2 - 3};
        const length = Math.hypot(mid.x, mid.y);
        close(mid.x / length, dx, `heading ${heading} x`);
        close(mid.y / length, dy, `heading ${heading} y`);
        // Counter-clockwise from above, the left edge is a quarter turn further round than right.
        const cross = (cone.right.x - 2) * (cone.left.y - 3) - (cone.right.y - 3) * (cone.left.x - 2);
        assert.ok(cross > 0, `heading ${heading}: left edge is on the left`);
    }
});

test("an aiming frame's cone narrows by the ratio of the fields of view", () => {
    const normal = 52.282,
        rows = [
            [35, 1],
            [45, 1],
            [35, eyeAspect],
            [45, eyeAspect],
        ];
    for (const [aimed, aspect] of rows) {
        const wide = viewCone({x: 0, y: 0, heading: 20, fov: normal}, 1, aspect);
        const narrow = viewCone({x: 0, y: 0, heading: 20, fov: aimed}, 1, aspect);
        const half = (fov) => Math.tan((fov * Math.PI) / 360);
        // Across the picture, the half-width at a unit distance scales with tan(fov/2).
        close(
            Math.tan((narrow.halfAngle * Math.PI) / 180) / Math.tan((wide.halfAngle * Math.PI) / 180),
            half(aimed) / half(normal),
            `fov ${aimed}, aspect ${aspect}`,
        );
        if (aspect === 1)
            close(narrow.halfAngle / wide.halfAngle, aimed / normal, `angle ratio, fov ${aimed}`);
    }
});

test('the projection of known points from a known pose', () => {
    const viewport = {width: 1600, height: 900},
        focal = 450 / Math.tan((25 * Math.PI) / 180);
    const pose = {x: 0, y: -3.5, z: 1.6, pitch: 0, roll: 0, heading: 0, fov: 50};
    // world point, expected pixel (null: behind the camera)
    const rows = [
        [
            {x: 0, y: 0, z: 1.6},
            {x: 800, y: 450},
        ],
        [
            {x: 1, y: 0, z: 1.6},
            {x: 800 + focal / 3.5, y: 450},
        ],
        [
            {x: 0, y: 0, z: 0},
            {x: 800, y: 450 + (1.6 * focal) / 3.5},
        ],
        [
            {x: 0, y: 0, z: 1.6 + 3.5 * Math.tan((25 * Math.PI) / 180)},
            {x: 800, y: 0},
        ],
        [{x: 0, y: -5, z: 1.6}, null],
    ];
    for (const [point, expected] of rows) {
        const pixel = project(point, pose, viewport);
        if (expected === null) {
            assert.equal(pixel, null);
            continue;
        }
        closePoint(pixel, expected, JSON.stringify(point));
    }
    // Turned to heading 90 (facing -x), a point to the west is straight ahead.
    const west = project({x: -4, y: -3.5, z: 1.6}, {...pose, heading: 90}, viewport);
    close(west.x, 800, 'west x');
});

// The back of the character's body (0.44 m wide, from 0.12 m behind its feet, 0.6 m tall, from
// 0.85 m up standing or from the seat sitting) seen from 4 m south of the character at 2.1 m
// above its feet, with a 90 degree field of view on 800 x 600: the focal length is 300 px and the
// body's back 3.88 m away.
const bodyPixels = (bottom) =>
    [
        [0.22, bottom],
        [-0.22, bottom],
        [0.22, bottom + 0.6],
        [-0.22, bottom + 0.6],
    ].map(([x, z]) => [400 + (300 * x) / 3.88, 300 - (300 * (z - 2.1)) / 3.88]);

test('the camera eye fills the character on foot, and seated on a horse or a wagon', () => {
    // what carries it, where the body's back starts (the seat's height when seated)
    const rows = [
        ['none', 0.85],
        ['horse', 1.6],
        ['wagon', 1.2],
        ['both', 1.6],
    ];
    for (const [carried, bottom] of rows) {
        const context = recordingContext(800, 600);
        drawEye(context, frameStateWith({x: 0, y: -4, z: 2.1, fov: 90}, {carried}));
        const drawn = context.drawn.filter((d) => d.kind === 'moveTo' || d.kind === 'lineTo');
        for (const [x, y] of bodyPixels(bottom))
            assert.ok(
                drawn.some((d) => Math.hypot(d.numbers[0] - x, d.numbers[1] - y) < 1e-9),
                `${carried}: corner ${x},${y}`,
            );
    }
});

test('the ground climbs along the character heading at the slope', () => {
    // character {x, y, z, heading}, slope, point, the ground's height there
    const rows = [
        [{x: 1, y: 2, z: 3, heading: 0}, 45, {x: 5, y: 4}, 5],
        [{x: 1, y: 2, z: 3, heading: 0}, 45, {x: 1, y: 0}, 1],
        [{x: 1, y: 2, z: 3, heading: 90}, 45, {x: -1, y: 2}, 5], // heading 90 faces -x
        [{x: 1, y: 2, z: 3, heading: 90}, 45, {x: 1, y: 9}, 3], // across the slope: level
        [{x: 1, y: 2, z: 3, heading: 180}, 30, {x: 1, y: 0}, 3 + 2 * tan(30)],
        [{x: 0, y: 0, z: -2, heading: 0}, 0, {x: 7, y: -8}, -2],
    ];
    for (const [character, slope, point, height] of rows) {
        const ground = groundOf(frameStateWith({}, {character, slope}));
        close(groundHeight(ground, point), height, `${JSON.stringify(character)}, slope ${slope}`);
    }
});

test("the eye's grid lies on the ground: whole metres, every tenth major, lifted by the slope", () => {
    const flat = groundGrid(
        groundOf(frameStateWith({}, {character: {x: 0.6, y: -0.4, z: 0, heading: 0}})),
        4,
        2,
    );
    // Around (0, 0): lines along y at x = -4 ... 4 and along x at y = -4 ... 4.
    assert.equal(flat.length, 10);
    const alongY = flat.filter(([a, b]) => a.x === b.x).map(([a, b, major]) => [a.x, a.y, b.y, major]);
    assert.deepEqual(alongY, [
        [-4, -4, 4, false],
        [-2, -4, 4, false],
        [0, -4, 4, true],
        [2, -4, 4, false],
        [4, -4, 4, false],
    ]);
    assert.ok(flat.every(([a, b]) => a.z === 0 && b.z === 0));
    // On a 45 degree slope facing +y from (10, 20, 1), the line x = 12 climbs one metre a metre.
    const sloped = groundGrid(
        groundOf(frameStateWith({}, {character: {x: 10, y: 20, z: 1, heading: 0}, slope: 45})),
        4,
        2,
    );
    const line = sloped.find(([a, b]) => a.x === 12 && b.x === 12);
    closePoint(line[0], {x: 12, y: 16}, 'start');
    close(line[0].z, 1 - 4, 'start height');
    close(line[1].z, 1 + 4, 'end height');
    const across = sloped.find(([a, b]) => a.y === 22 && b.y === 22);
    close(across[0].z, 3, 'a line across the slope is level');
    close(across[1].z, 3, 'a line across the slope is level');
    assert.ok(sloped.find(([a]) => a.x === 10)[2], 'x = 10 is major');
});

test('the side view places the character, the camera, its pitch and the ground as drawn by hand', () => {
    const size = {width: 300, height: 400}; // 18.75 px a metre; the character's feet at (165, 280)
    closePoint(sidePoint(0, 0, size), {x: 165, y: 280}, 'feet');
    closePoint(sidePoint(2, 1, size), {x: 202.5, y: 261.25}, '2 m ahead, 1 m up');
    const behind = frameStateWith({x: 0, y: -3.5, z: 1.6, heading: 0, pitch: 0});
    const {camera, ray} = sideCamera(behind, size, 4);
    closePoint(camera, {x: 165 - 3.5 * 18.75, y: 280 - 1.6 * 18.75}, 'the camera 3.5 m behind, 1.6 m up');
    closePoint(ray[1], {x: camera.x + 4 * 18.75, y: camera.y}, 'a level ray, 4 m ahead');
    const up = sideCamera(frameStateWith({x: 0, y: -3.5, z: 1.6, pitch: 90}), size, 4).ray[1];
    close(up.x, camera.x, 'straight up: x');
    close(up.y, camera.y - 4 * 18.75, 'straight up: y');
    // A 10 degree slope seen at 60 degrees from the way it climbs rises tan 10 x cos 60 a metre.
    const slope = frameStateWith({heading: 60}, {slope: 10});
    const [from, to] = sideGround(slope, size);
    const rise = tan(10) * 0.5 * 16 * 18.75;
    closePoint(from, {x: 165 - 300, y: 280 + rise}, 'the ground 16 m behind');
    closePoint(to, {x: 165 + 300, y: 280 - rise}, 'the ground 16 m ahead');
});

test('the side view and the eye agree on the ground, and the character sits on its carrier', () => {
    const size = {width: 300, height: 400};
    for (const [camHeading, charHeading, slope] of [
        [0, 0, 8],
        [30, -45, 12],
        [200, 10, -5],
    ]) {
        const frame = frameStateWith(
            {heading: camHeading},
            {character: {x: 3, y: -2, z: 1, heading: charHeading}, slope},
        );
        const [from, to] = sideGround(frame, size);
        // 5 m ahead along the camera's heading, the eye's ground and the side view's line meet.
        const h = (camHeading * Math.PI) / 180;
        const ahead = {x: 3 - Math.sin(h) * 5, y: -2 + Math.cos(h) * 5};
        const eyeHeight = groundHeight(groundOf(frame), ahead) - 1;
        const sideY = from.y + ((to.y - from.y) * (5 + 16)) / 32;
        close(
            sideY,
            280 - eyeHeight * 18.75,
            `camera ${camHeading}, character ${charHeading}, slope ${slope}`,
        );
    }
    // On a horse seen along its length: the horse 2.4 m long and 1.6 m tall, the character on it.
    const horse = frameStateWith({heading: 0}, {carried: 'horse'});
    const [horseBox, character] = standingBoxes(horse);
    const [top, bottom] = sideBox(horseBox, horse, size);
    closePoint(top, {x: 165 - 1.2 * 18.75, y: 280 - 1.6 * 18.75}, 'horse top left');
    closePoint(bottom, {x: 165 + 1.2 * 18.75, y: 280}, 'horse bottom right');
    const [head, feet] = sideBox(character, horse, size);
    close(feet.y, top.y, 'the character stands on the horse');
    close(head.y, 280 - (1.6 + 1.8) * 18.75, 'the head 3.4 m up');
    // Seen from the side, the horse is as wide as it is across (0.7 m).
    const across = sideBox(horseBox, frameStateWith({heading: 90}, {carried: 'horse'}), size);
    close(across[1].x - across[0].x, 0.7 * 18.75, 'the horse across');
});

test('the boxes stand on the ground, the character on the tallest carrier', () => {
    const at = {x: 2, y: 3, z: 0.5, heading: 15};
    // carried, the parts bottom up, the character's seat
    const rows = [
        ['none', ['character'], 0.5],
        ['horse', ['horse', 'character'], 0.5 + 1.6],
        ['wagon', ['wagon', 'character'], 0.5 + 1.2],
        ['both', ['wagon', 'horse', 'character'], 0.5 + 1.6],
    ];
    for (const [carried, parts, seat] of rows) {
        const boxes = standingBoxes(frameStateWith({}, {carried, character: at}));
        assert.deepEqual(
            boxes.map((b) => b.part),
            parts,
            carried,
        );
        for (const box of boxes.slice(0, -1))
            assert.equal(box.base.z, 0.5, `${carried}: ${box.part} on the ground`);
        assert.equal(boxes.at(-1).base.z, seat, `${carried}: the seat`);
        assert.ok(boxes.every((b) => b.heading === 15 && b.base.x === 2 && b.base.y === 3));
    }
});

test('the orbit ring is the handed distance seen from above at the pitch', () => {
    const rows = [
        [3.5, 0, 3.5],
        [7, 60, 3.5],
        [7, -60, 3.5],
        [5.5, -30, (5.5 * Math.sqrt(3)) / 2],
        [2, 90, 0],
    ];
    for (const [distance, pitch, radius] of rows)
        close(orbitRadius(distance, pitch), radius, `${distance} at ${pitch}`);
});

test('pitch +90 and -90 give finite axes and draw without a NaN', () => {
    const play = {frames: [], events: [{frame: 0, label: 'start', noted: true}], violations: [], rows: []};
    for (const pitch of [90, -90, 89.9999, -87]) {
        for (const heading of [0, 135, -400]) {
            const axes = cameraAxes({heading, pitch, roll: 0});
            const products = [
                ['right', 'up', 0],
                ['up', 'forward', 0],
                ['right', 'forward', 0],
                ['up', 'up', 1],
            ];
            for (const [a, b, expected] of products)
                close(dot(axes[a], axes[b]), expected, `${a}.${b} at pitch ${pitch} heading ${heading}`);
            const state = frameStateWith(
                {pitch, heading, z: pitch > 0 ? 1.6 : 5},
                {carried: 'both', slope: 20},
            );
            play.frames = [state, state];
            const views = [
                [(c) => drawEye(c, state), 640, 360],
                [(c) => drawMap(c, state, play, 1), 400, 400],
                [(c) => drawSide(c, state), 300, 400],
                [(c) => drawTimeline(c, play, {first: 0, last: 1}), 900, 200],
            ];
            for (const [draw, width, height] of views) {
                const context = recordingContext(width, height);
                draw(context);
                const notFinite = (n) => typeof n === 'number' && !Number.isFinite(n);
                const bad = context.drawn.find((d) => d.numbers.some(notFinite));
                assert.equal(bad, undefined, `${draw} at pitch ${pitch}, heading ${heading}`);
            }
        }
    }
});

test('the map is north up, east right', () => {
    const map = {centreX: 10, centreY: 20, pixelsPerMetre: 5, width: 200, height: 100};
    const places = [
        [
            {x: 10, y: 20},
            {x: 100, y: 50},
        ],
        [
            {x: 12, y: 20},
            {x: 110, y: 50},
        ],
        [
            {x: 10, y: 24},
            {x: 100, y: 30},
        ],
    ];
    for (const [point, expected] of places) assert.deepEqual(worldToMap(point, map), expected);
});

test("the timeline's frames across its lanes (70 px of names, 10 px of margin), zoomed and panned", () => {
    const whole = {first: 0, last: 1199};
    // window, index, x on a 900 px timeline (820 px of lanes)
    const rows = [
        [whole, 0, 70],
        [whole, 1199, 890],
        [whole, 599.5, 480],
        [{first: 100, last: 199}, 100, 70],
        [{first: 100, last: 199}, 199, 890],
        [{first: 100, last: 199}, 133, 70 + (820 * 33) / 99],
    ];
    for (const [window, index, x] of rows) {
        close(timelineX(index, window, 900), x, `x of ${index} in ${window.first}-${window.last}`);
        if (Number.isInteger(index)) assert.equal(timelineIndexAt(x, window, 900), index, `index at ${x}`);
    }
    assert.equal(timelineIndexAt(-50, whole, 900), 0, 'left of the lanes: the first frame');
    assert.equal(
        timelineIndexAt(5000, {first: 100, last: 199}, 900),
        199,
        "right of them: the window's last",
    );
    // window, count, factor, anchor, the zoomed window
    const zooms = [
        [null, 1201, 0.5, 600, {first: 300, last: 900}], // the middle frame stays in the middle
        [null, 1201, 0.5, 0, {first: 0, last: 600}], // the first frame stays first
        [null, 1201, 0.001, 1200, {first: 1200 - narrowestWindow, last: 1200}],
        [{first: 300, last: 900}, 1201, 4, 600, {first: 0, last: 1200}], // never wider than the play
        [{first: 300, last: 900}, 1201, 2, 900, {first: 0, last: 1200}],
    ];
    for (const [window, count, factor, anchor, expected] of zooms)
        assert.deepEqual(zoomWindow(window, count, factor, anchor), expected, `zoom ${factor} at ${anchor}`);
    // window, frames, the panned window
    const pans = [
        [{first: 300, last: 900}, 100, {first: 400, last: 1000}],
        [{first: 300, last: 900}, 1000, {first: 600, last: 1200}],
        [{first: 300, last: 900}, -1000, {first: 0, last: 600}],
    ];
    for (const [window, frames, expected] of pans)
        assert.deepEqual(panWindow(window, 1201, frames), expected, `pan ${frames}`);
});
