// The eye view's scene as data: the ground the character stands on, the rider, the horse and the
// wagon, the target as a figure, and props fixed around the world, each as convex solids made of
// flat faces in world coordinates. Pure functions of a frame's state; scene_projection.mjs turns
// them into shaded screen polygons, drawn far to near.
// World: metres, x east, y north, z up; heading 0 faces +y, counter-clockwise seen from above.
import {forwardOf, degree, groundOf, groundHeight, standingBoxes, carrierSizes} from './geometry.mjs';
import {palette} from './surface.mjs';

// The ground as a plane {point, normal} (the normal a unit vector, upwards): the ground the side
// view draws (geometry.mjs's groundOf), through the character's feet, climbing along its heading.
export function groundPlane(frameState) {
    const ground = groundOf(frameState);
    const f = forwardOf(ground.heading, 0);
    const length = Math.hypot(ground.rise, 1);
    return {
        point: {x: ground.x, y: ground.y, z: ground.z},
        normal: {x: (-ground.rise * f.x) / length, y: (-ground.rise * f.y) / length, z: 1 / length},
        ground,
    };
}

// The ground's height at (x, y).
export function heightAt(plane, x, y) {
    return groundHeight(plane.ground, {x, y});
}

// A solid: {colour, faces: [[point, ...], ...]}, each face's points counter-clockwise seen from
// outside, so that its normal points out.
// A box from its centre and three half-axes (a, b, c, a right-handed set).
export function box(centre, a, b, c, colour) {
    const corner = (i, j, k) => ({
        x: centre.x + i * a.x + j * b.x + k * c.x,
        y: centre.y + i * a.y + j * b.y + k * c.y,
        z: centre.z + i * a.z + j * b.z + k * c.z,
    });
    const faces = [
        [corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1)], // +a
        [corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1)], // -a
        [corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1)], // +b
        [corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1)], // -b
        [corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1)], // +c
        [corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1)], // -c
    ];
    return {colour, faces, centre};
}

// A figure's own frame: forward along the heading, right of it, up; a point in it is
// {ahead, right, up} metres from `base`.
export function bodyFrame(base, heading) {
    const forward = forwardOf(heading, 0);
    const right = {x: forward.y, y: -forward.x, z: 0};
    const at = ({ahead = 0, right: side = 0, up = 0}) => ({
        x: base.x + forward.x * ahead + right.x * side,
        y: base.y + forward.y * ahead + right.y * side,
        z: base.z + up,
    });
    const axis = (v, k) => ({x: v.x * k, y: v.y * k, z: v.z * k});
    // An upright block: its centre in the frame, its length along forward, width, height.
    const block = (centre, length, width, height, colour) =>
        box(
            at(centre),
            axis(forward, length / 2),
            axis(right, -width / 2),
            {x: 0, y: 0, z: height / 2},
            colour,
        );
    return {forward, right, at, block};
}

// A person facing `heading`: legs, body, arms and a head whose face (skin) looks forward under
// a hat. `seated` puts the legs astride, hanging at the sides of what it sits on.
export function figure(base, heading, colours, seated = false) {
    const frame = bodyFrame(base, heading);
    const hip = seated ? 0 : 0.85;
    const parts = seated
        ? [
              frame.block({right: 0.37, up: -0.3}, 0.2, 0.14, 0.6, colours.legs),
              frame.block({right: -0.37, up: -0.3}, 0.2, 0.14, 0.6, colours.legs),
          ]
        : [
              frame.block({right: 0.1, up: 0.425}, 0.18, 0.15, 0.85, colours.legs),
              frame.block({right: -0.1, up: 0.425}, 0.18, 0.15, 0.85, colours.legs),
          ];
    parts.push(
        frame.block({up: hip + 0.3}, 0.24, 0.44, 0.6, colours.body),
        frame.block({right: 0.28, up: hip + 0.32}, 0.14, 0.1, 0.56, colours.body),
        frame.block({right: -0.28, up: hip + 0.32}, 0.14, 0.1, 0.56, colours.body),
        frame.block({up: hip + 0.74}, 0.22, 0.2, 0.26, colours.hair),
        frame.block({ahead: 0.112, up: hip + 0.72}, 0.004, 0.16, 0.16, colours.skin),
        frame.block({up: hip + 0.9}, 0.4, 0.4, 0.03, colours.hat),
        frame.block({up: hip + 0.97}, 0.22, 0.22, 0.12, colours.hat),
    );
    return parts;
}

// A horse facing `heading`, standing on `base`: legs, body, neck, head and tail. Its back, where
// a rider sits, is as high as the horse's box in the other views.
export const saddleHeight = carrierSizes.horse.height;
export function horse(base, heading, colour = '#8b5a2b') {
    const frame = bodyFrame(base, heading);
    const dark = '#5e3b1a';
    const back = saddleHeight;
    const legs = [0.65, -0.65].flatMap((ahead) =>
        [0.2, -0.2].map((right) =>
            frame.block({ahead, right, up: (back - 0.5) / 2}, 0.14, 0.14, back - 0.5, dark),
        ),
    );
    const neck = box(
        frame.at({ahead: 1.0, up: back + 0.1}),
        scaleFrame(frame, {ahead: 0.25, up: 0.35}, 1),
        {x: -frame.right.x * 0.14, y: -frame.right.y * 0.14, z: 0},
        scaleFrame(frame, {ahead: -0.12, up: 0.09}, 1),
        colour,
    );
    return [
        ...legs,
        frame.block({up: back - 0.3}, 1.8, 0.6, 0.6, colour),
        neck,
        frame.block({ahead: 1.35, up: back + 0.4}, 0.55, 0.24, 0.26, colour),
        frame.block({ahead: -0.98, up: back - 0.4}, 0.14, 0.1, 0.6, dark),
    ];
}

function scaleFrame(frame, {ahead = 0, up = 0}, k) {
    return {x: frame.forward.x * ahead * k, y: frame.forward.y * ahead * k, z: up * k};
}

// A wheel: a flat prism of `sides` sides standing upright, its outer face towards `right`.
export function wheel(centre, right, radius, colour, sides = 10) {
    const forward = {x: -right.y, y: right.x}; // so that forward, up and right turn as x, y and z
    const rim = (side) =>
        Array.from({length: sides}, (_, i) => {
            const a = (2 * Math.PI * i) / sides;
            return {
                x: centre.x + right.x * side + forward.x * radius * Math.cos(a),
                y: centre.y + right.y * side + forward.y * radius * Math.cos(a),
                z: centre.z + radius * Math.sin(a),
            };
        });
    const outer = rim(0.04),
        inner = rim(-0.04);
    const faces = [outer, [...inner].reverse()];
    for (let i = 0; i < sides; i++) {
        const j = (i + 1) % sides;
        faces.push([inner[i], inner[j], outer[j], outer[i]]);
    }
    return {colour, faces, centre};
}

// A wagon facing `heading`, centred on `base`: its bed and sides on four wheels, a bench in the
// middle whose top is `seat` above the ground, and the shafts in front.
export function wagon(base, heading, seat) {
    const frame = bodyFrame(base, heading);
    const wood = '#9c7a4d',
        dark = '#5b4630';
    const wheels = [1.4, -1.4].flatMap((ahead) =>
        [0.85, -0.85].map((right) => {
            const centre = frame.at({ahead, right, up: 0.5});
            const side = Math.sign(right);
            return wheel(centre, {x: frame.right.x * side, y: frame.right.y * side, z: 0}, 0.5, dark);
        }),
    );
    return [
        ...wheels,
        frame.block({up: 0.85}, 4.0, 1.5, 0.2, wood),
        frame.block({right: 0.72, up: 1.15}, 4.0, 0.06, 0.4, wood),
        frame.block({right: -0.72, up: 1.15}, 4.0, 0.06, 0.4, wood),
        frame.block({ahead: -1.97, up: 1.15}, 0.06, 1.38, 0.4, wood),
        frame.block({up: (0.95 + seat) / 2}, 0.5, 1.38, seat - 0.95, dark),
        frame.block({ahead: 3.1, right: 0.45, up: 0.8}, 2.2, 0.08, 0.08, dark),
        frame.block({ahead: 3.1, right: -0.45, up: 0.8}, 2.2, 0.08, 0.08, dark),
    ];
}

// The rider's coat is the character's colour on the map and the side view.
const riderColours = {
    legs: '#3b4a63',
    body: palette.character,
    hair: '#3a2a1a',
    skin: '#e0b48a',
    hat: '#2b2118',
};
const targetColours = {legs: '#4a4a4a', body: '#b03a3a', hair: '#222222', skin: '#d9a27c', hat: '#6b1f1f'};
const lockedColours = {...targetColours, body: '#ff5a5a', hat: '#ff8a8a'};
export const figureColours = {rider: riderColours, target: targetColours, locked: lockedColours};

// The character and what carries it, where the other views put them (geometry.mjs's
// standingBoxes): on a horse the rider sits on its back; on a wagon it sits on a bench in the
// middle, with the horse that draws the wagon in front.
export function riderScene(frameState, plane) {
    const c = frameState.character;
    const base = {x: c.x, y: c.y, z: heightAt(plane, c.x, c.y)};
    const seatBox = standingBoxes(frameState).find((b) => b.part === 'character');
    const seat = seatBox.base.z - c.z;
    const rider = (solids) => [
        ...solids,
        ...figure({...base, z: base.z + seat}, c.heading, riderColours, seat > 0),
    ];
    if (frameState.carried === 'horse') return rider(horse(base, c.heading));
    if (frameState.carried === 'wagon' || frameState.carried === 'both') {
        const front = bodyFrame(base, c.heading).at({ahead: 4.3});
        const hitched = horse({...front, z: heightAt(plane, front.x, front.y)}, c.heading);
        return rider([...wagon(base, c.heading, seat), ...hitched]);
    }
    return rider([]);
}

// The target as a person standing where the game puts the entity (its position is about its
// hips, 1 m above its feet), facing the character; its clothes lighten while the lock holds.
export function targetScene(frameState) {
    const t = frameState.target,
        c = frameState.character;
    const facing = Math.atan2(-(c.x - t.x), c.y - t.y) / degree;
    return figure({x: t.x, y: t.y, z: t.z - 1}, facing, frameState.locked ? lockedColours : targetColours);
}

// Props fixed to the world: at most one in each 16 m square, chosen and placed by the square's
// own hash, so the same prop is always at the same place whatever is near it. The hash's seed
// leaves the built-in session's path clear: no prop within 2 m of its character or cameras.
export const propCell = 16;

function cellHash(i, j) {
    let h = Math.imul(i, 374761393) ^ Math.imul(j, 668265263) ^ 0x3c6ef372;
    h = Math.imul(h ^ (h >>> 13), 1274126177);
    return (h ^ (h >>> 16)) >>> 0;
}

// The props whose squares lie within `reach` metres of (x, y) in each direction:
// [{kind: 'tree' | 'rock' | 'fence', x, y, turn}].
export function propsAround(x, y, reach) {
    const props = [];
    const low = (v) => Math.floor((v - reach) / propCell),
        high = (v) => Math.floor((v + reach) / propCell);
    for (let i = low(x); i <= high(x); i++) {
        for (let j = low(y); j <= high(y); j++) {
            const h = cellHash(i, j);
            const kind = ['tree', 'tree', 'rock', 'fence', null, null][h % 6];
            if (!kind) continue;
            const u = ((h >>> 8) & 0xff) / 256,
                v = ((h >>> 16) & 0xff) / 256;
            props.push({kind, x: (i + u) * propCell, y: (j + v) * propCell, turn: (h >>> 24) * (360 / 256)});
        }
    }
    return props;
}

// A cone of `sides` sides: its base (a flat polygon) and its slanted faces up to the apex.
export function cone(centre, radius, height, sides, colour) {
    const rim = Array.from({length: sides}, (_, i) => {
        const a = (2 * Math.PI * i) / sides;
        return {x: centre.x + radius * Math.cos(a), y: centre.y + radius * Math.sin(a), z: centre.z};
    });
    const apex = {x: centre.x, y: centre.y, z: centre.z + height};
    const faces = [[...rim].reverse()];
    for (let i = 0; i < sides; i++) faces.push([rim[i], rim[(i + 1) % sides], apex]);
    return {colour, faces, centre: {x: centre.x, y: centre.y, z: centre.z + height / 3}};
}

// A prop's solids, standing on the ground.
export function propSolids(prop, plane) {
    const base = {x: prop.x, y: prop.y, z: heightAt(plane, prop.x, prop.y)};
    const frame = bodyFrame(base, prop.turn);
    if (prop.kind === 'tree') {
        return [
            frame.block({up: 0.8}, 0.35, 0.35, 1.6, '#6b4a2b'),
            cone(frame.at({up: 1.6}), 1.6, 3.2, 7, '#4d6b2e'),
            cone(frame.at({up: 3.4}), 1.1, 2.4, 7, '#5a7d33'),
        ];
    }
    if (prop.kind === 'rock')
        return [
            box(
                frame.at({up: 0.3}),
                scaleFrame(frame, {ahead: 0.9}, 1),
                {x: -frame.right.x * 0.6, y: -frame.right.y * 0.6, z: 0},
                {x: 0, y: 0, z: 0.4},
                '#8a8f96',
            ),
        ];
    return [-3, -1.5, 0, 1.5, 3].map((ahead) => frame.block({ahead, up: 0.55}, 0.14, 0.14, 1.1, '#7a5c3a'));
}
