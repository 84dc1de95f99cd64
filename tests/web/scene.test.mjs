// The eye view's scene as geometry, under Node: the sloped ground, the figures facing their
// headings, the rider on its horse, props fixed to the world, and what a camera sees of them.
// Expected values are worked out by hand.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
    groundPlane,
    bodyFrame,
    figure,
    riderScene,
    targetScene,
    propsAround,
    propCell,
    figureColours,
} from '../../tools/web/page/scene.mjs';
import {
    shade,
    clipToNear,
    visibleFaces,
    groundAndHorizon,
    ballInView,
    ambient,
    sunDirection,
} from '../../tools/web/page/scene_projection.mjs';

const close = (actual, expected, what, tolerance = 1e-9) =>
    assert.ok(Math.abs(actual - expected) < tolerance, `${what}: ${actual} != ${expected}`);
const closePoint = (actual, expected, what) => {
    for (const axis of Object.keys(expected)) close(actual[axis], expected[axis], `${what} ${axis}`);
};
const state = (changes) => ({
    character: {x: 0, y: 0, z: 0, heading: 0},
    slope: 0,
    carried: 'none',
    target: {x: 0, y: 10, z: 1},
    locked: false,
    ...changes,
});
const skin = figureColours.rider.skin;
// A polygon's unit normal by Newell's method, counter-clockwise seen from where it points.
function faceNormal(points) {
    let x = 0,
        y = 0,
        z = 0;
    points.forEach((p, i) => {
        const q = points[(i + 1) % points.length];
        x += (p.y - q.y) * (p.z + q.z);
        y += (p.z - q.z) * (p.x + q.x);
        z += (p.x - q.x) * (p.y + q.y);
    });
    const length = Math.hypot(x, y, z);
    return {x: x / length, y: y / length, z: z / length};
}
const centreOf = (points) => {
    const sum = points.reduce((s, p) => ({x: s.x + p.x, y: s.y + p.y, z: s.z + p.z}), {x: 0, y: 0, z: 0});
    return {x: sum.x / points.length, y: sum.y / points.length, z: sum.z / points.length};
};

test("the ground plane's normal stands square to the slope", () => {
    // [slope, heading, normal]: the ground climbs along the heading (90 faces -x).
    const half = Math.SQRT1_2;
    const rows = [
        [0, 30, {x: 0, y: 0, z: 1}],
        [45, 0, {x: 0, y: -half, z: half}],
        [45, 90, {x: half, y: 0, z: half}],
        [-45, 180, {x: 0, y: -half, z: half}],
    ];
    for (const [slope, heading, normal] of rows) {
        const plane = groundPlane(state({slope, character: {x: 1, y: 2, z: 3, heading}}));
        closePoint(plane.normal, normal, `slope ${slope}, heading ${heading}`);
        closePoint(plane.point, {x: 1, y: 2, z: 3}, 'through the feet');
    }
});

test("a block's faces point out of it, each at its side", () => {
    const block = bodyFrame({x: 0, y: 0, z: 0}, 0).block({up: 1.5}, 2, 1, 3, '#ffffff');
    // [the face's outward normal, the coordinate all its points share]
    const expected = [
        [{x: 0, y: 1, z: 0}, ['y', 1]],
        [{x: 0, y: -1, z: 0}, ['y', -1]],
        [{x: -1, y: 0, z: 0}, ['x', -0.5]],
        [{x: 1, y: 0, z: 0}, ['x', 0.5]],
        [{x: 0, y: 0, z: 1}, ['z', 3]],
        [{x: 0, y: 0, z: -1}, ['z', 0]],
    ];
    block.faces.forEach((face, i) => {
        closePoint(faceNormal(face), expected[i][0], `face ${i} normal`);
        const [axis, value] = expected[i][1];
        for (const p of face) close(p[axis], value, `face ${i}`, 1e-12);
    });
});

test('figures face their headings: the rider its own, the target the character', () => {
    const faceOf = (solids, colour = skin) => centreOf(solids.find((s) => s.colour === colour).faces.flat());
    // [heading, where the face's centre is, from the feet at the origin]
    const rows = [
        [0, {x: 0, y: 0.112, z: 1.57}],
        [90, {x: -0.112, y: 0, z: 1.57}],
        [-90, {x: 0.112, y: 0, z: 1.57}],
        [180, {x: 0, y: -0.112, z: 1.57}],
    ];
    for (const [heading, face] of rows) {
        closePoint(
            faceOf(
                figure({x: 0, y: 0, z: 0}, heading, {
                    legs: '#000000',
                    body: '#000000',
                    hair: '#000000',
                    skin,
                    hat: '#000000',
                }),
            ),
            face,
            `heading ${heading}`,
        );
        closePoint(
            faceOf(riderScene(state({character: {x: 0, y: 0, z: 0, heading}}), groundPlane(state({})))),
            face,
            `rider, heading ${heading}`,
        );
    }
    // The target at (0, 10), its hips 1 m up, looks back at the character at the origin.
    const target = targetScene(state({target: {x: 0, y: 10, z: 1}}));
    closePoint(faceOf(target, figureColours.target.skin), {x: 0, y: 10 - 0.112, z: 1.57}, 'target');
    close(
        Math.min(...target.flatMap((s) => s.faces.flat().map((p) => p.z))),
        0,
        'the target stands on its feet',
    );
});

test("the rider sits on its horse's back or its wagon's bench, on sloped ground too", () => {
    // [what carries it, the seat's height, the colour of what the rider sits on]
    const rows = [
        ['horse', 1.6, '#8b5a2b'],
        ['wagon', 1.2, '#5b4630'],
        ['both', 1.6, '#5b4630'],
    ];
    for (const [carried, height, colour] of rows) {
        for (const [slope, z] of [
            [0, 0],
            [6, 2.5],
        ]) {
            const frame = state({carried, slope, character: {x: 4, y: 5, z, heading: 30}});
            const solids = riderScene(frame, groundPlane(frame));
            const seat = z + height;
            const what = `${carried}, slope ${slope}`;
            const body = solids.find((s) => s.colour === figureColours.rider.body);
            close(
                Math.min(...body.faces.flat().map((p) => p.z)),
                seat,
                `${what}: the rider's body starts at the seat`,
            );
            const top = solids
                .filter((s) => s.colour === colour)
                .flatMap((s) => s.faces)
                .find((face) => face.every((p) => Math.abs(p.z - seat) < 1e-12));
            assert.ok(top, `${what}: something of its colour is as high as the seat`);
            const xs = top.map((p) => p.x),
                ys = top.map((p) => p.y);
            assert.ok(
                Math.min(...xs) < 4 && Math.max(...xs) > 4 && Math.min(...ys) < 5 && Math.max(...ys) > 5,
                `${what}: under the rider`,
            );
        }
    }
});

test('props stay where they are whatever is near them', () => {
    const here = propsAround(0, 0, 40),
        there = propsAround(30, -20, 40);
    const key = (p) => `${Math.floor(p.x / propCell)},${Math.floor(p.y / propCell)}`;
    const thereByCell = new Map(there.map((p) => [key(p), p]));
    let shared = 0;
    for (const prop of here) {
        const [i, j] = key(prop).split(',').map(Number);
        const inBoth =
            i >= Math.floor(-10 / propCell) &&
            i <= Math.floor(70 / propCell) &&
            j >= Math.floor(-60 / propCell) &&
            j <= Math.floor(20 / propCell);
        if (!inBoth) continue;
        assert.deepEqual(thereByCell.get(key(prop)), prop, key(prop));
        shared++;
    }
    assert.ok(shared >= 10, `${shared} props seen from both places`);
    assert.equal(new Set(here.map(key)).size, here.length, 'at most one prop a square');
    const kinds = new Set(here.map((p) => p.kind));
    assert.deepEqual([...kinds].sort(), ['fence', 'rock', 'tree']);
});

test('a face is lit by the sun', () => {
    const colour = '#c86432'; // 200, 100, 50
    const across = {x: 0.8, y: -0.6, z: 0}; // at right angles to the sun
    assert.equal(shade(colour, sunDirection), 'rgb(200,100,50)');
    // In shade, 0.45 of the colour over the views' background #14171c (20, 23, 28).
    assert.equal(
        shade(colour, {x: -sunDirection.x, y: -sunDirection.y, z: -sunDirection.z}),
        `rgb(101,58,38)`,
    );
    assert.equal(shade(colour, across), 'rgb(101,58,38)');
    assert.equal(ambient, 0.45);
    // Lit at a cosine of 0.6: 0.45 + 0.55 * 0.6 = 0.78 of the colour over the background.
    assert.equal(shade(colour, {x: 0, y: 0, z: 1}, {x: 0, y: 0.8, z: 0.6}), 'rgb(160,83,45)');
});

test('a polygon is cut at the near plane', () => {
    const cut = clipToNear([
        {x: 0, y: 0, depth: 1},
        {x: 1, y: 0, depth: 1},
        {x: 0, y: 1, depth: -1},
    ]);
    const expected = [
        {x: 0, y: 0, depth: 1},
        {x: 1, y: 0, depth: 1},
        {x: 0.525, y: 0.475, depth: 0.05},
        {x: 0, y: 0.475, depth: 0.05},
    ];
    assert.equal(cut.length, 4);
    cut.forEach((p, i) => closePoint(p, expected[i], `point ${i}`));
    assert.deepEqual(
        clipToNear([
            {x: 0, y: 0, depth: -1},
            {x: 1, y: 0, depth: 0.01},
            {x: 0, y: 1, depth: 0},
        ]),
        [],
    );
});

test('the camera sees the faces that face it, far solids first', () => {
    const viewport = {width: 100, height: 100};
    const pose = {x: 0, y: -10, z: 0.5, pitch: 0, roll: 0, heading: 0, fov: 90};
    const near = bodyFrame({x: 0, y: 0, z: 0}, 0).block({up: 0.5}, 2, 1, 1, '#ffffff');
    const far = bodyFrame({x: 0, y: 20, z: 0}, 0).block({up: 0.5}, 2, 1, 1, '#000000');
    const faces = visibleFaces([near, far], pose, viewport);
    assert.deepEqual(
        faces.map((f) => f.fill),
        [shade('#000000', {x: 0, y: -1, z: 0}), shade('#ffffff', {x: 0, y: -1, z: 0})],
    );
    // The near block's front face at depth 9, with a focal length of 50 pixels.
    const k = (0.5 / 9) * 50;
    const expected = [
        [50 + k, 50 + k],
        [50 + k, 50 - k],
        [50 - k, 50 - k],
        [50 - k, 50 + k],
    ];
    faces[1].points.forEach((p, i) => closePoint(p, {x: expected[i][0], y: expected[i][1]}, `corner ${i}`));
    // From above, the top shows too.
    assert.equal(visibleFaces([near], {...pose, z: 5}, viewport).length, 2);
});

test('the ground meets the sky at its horizon', () => {
    const viewport = {width: 160, height: 90};
    const focal = 45 / Math.tan(Math.PI / 6); // fov 60
    const flat = groundPlane(state({}));
    const pose = {x: 0, y: -10, z: 1.6, pitch: 0, roll: 0, heading: 0, fov: 60};
    const area = (points) =>
        Math.abs(
            points.reduce(
                (s, p, i) =>
                    s + p.x * points[(i + 1) % points.length].y - points[(i + 1) % points.length].x * p.y,
                0,
            ),
        ) / 2;
    // [what, pose changes, plane, where the horizon crosses x = 0 and x = 160, the ground's area]
    const slope = groundPlane(state({slope: 10}));
    const rows = [
        ['level', {}, flat, [45, 45], 160 * 45],
        [
            'looking up 20 degrees',
            {pitch: 20},
            flat,
            [45 + focal * Math.tan(Math.PI / 9), 45 + focal * Math.tan(Math.PI / 9)],
            160 * (45 - focal * Math.tan(Math.PI / 9)),
        ],
        [
            'a slope rising ahead',
            {},
            slope,
            [45 - focal * Math.tan(Math.PI / 18), 45 - focal * Math.tan(Math.PI / 18)],
            160 * (45 + focal * Math.tan(Math.PI / 18)),
        ],
        [
            'looking across the slope',
            {heading: -90, x: -10, y: 0},
            slope,
            [45 - 80 * Math.tan(Math.PI / 18), 45 + 80 * Math.tan(Math.PI / 18)],
            160 * 45,
        ],
    ];
    for (const [what, changes, plane, [left, right], groundArea] of rows) {
        const seen = groundAndHorizon({...pose, ...changes}, viewport, plane);
        const [a, b] = [...seen.horizon].sort((p, q) => p.x - q.x);
        closePoint(a, {x: 0, y: left}, `${what}: left`);
        closePoint(b, {x: 160, y: right}, `${what}: right`);
        close(area(seen.ground), groundArea, `${what}: ground`, 1e-6);
        assert.ok(
            seen.ground.every((p) => p.y >= Math.min(left, right) - 1e-9),
            `${what}: ground under the horizon`,
        );
    }
    const down = groundAndHorizon({...pose, pitch: -90}, viewport, flat);
    assert.equal(down.horizon, null);
    close(area(down.ground), 160 * 90, 'straight down: all ground');
    const up = groundAndHorizon({...pose, pitch: 90}, viewport, flat);
    assert.deepEqual([up.horizon, up.ground], [null, []]);
    const rolled = groundAndHorizon({...pose, roll: 90}, viewport, flat);
    for (const p of rolled.horizon) close(p.x, 80, 'rolled a quarter turn: the horizon stands upright');
});

test('props out of view are left out, by a ball around each', () => {
    // A camera at the origin looking north, 90 degrees each way across a square picture: the sides
    // of its view are |x| = depth and |z| = depth; a side lies a radius times sqrt(2) out.
    const pose = {x: 0, y: 0, z: 0, pitch: 0, roll: 0, heading: 0, fov: 90};
    const viewport = {width: 100, height: 100};
    // [centre, radius, can show]
    const rows = [
        [{x: 0, y: 10, z: 0}, 1, true],
        [{x: 11.4, y: 10, z: 0}, 1, true],
        [{x: 11.5, y: 10, z: 0}, 1, false],
        [{x: -11.5, y: 10, z: 0}, 1, false],
        [{x: 0, y: 10, z: 11.4}, 1, true],
        [{x: 0, y: 10, z: -11.5}, 1, false],
        [{x: 0, y: -0.9, z: 0}, 1, true],
        [{x: 0, y: -1, z: 0}, 1, false],
        [{x: 0, y: -5, z: 0}, 10, true],
    ];
    for (const [centre, radius, shows] of rows)
        assert.equal(ballInView(centre, radius, pose, viewport), shows, JSON.stringify(centre));
});
