// The page's geometry: pure functions of numbers, no canvas, no page state.
// World: metres, x east, y north, z up; headings in degrees, 0 faces +y, counter-clockwise seen
// from above, never wrapped; pitch positive looks up; a field of view is the vertical one.

export const degree = Math.PI / 180;

// The unit vector a camera at heading h and pitch p looks along.
export function forwardOf(heading, pitch) {
    const h = heading * degree,
        p = pitch * degree;
    return {x: -Math.sin(h) * Math.cos(p), y: Math.cos(h) * Math.cos(p), z: Math.sin(p)};
}

// The camera's right, up and forward axes. Right comes from the heading alone, so a pitch of
// +90 or -90 still gives three finite, orthogonal axes; the roll turns right and up about forward.
export function cameraAxes(pose) {
    const h = pose.heading * degree,
        r = (pose.roll || 0) * degree;
    const forward = forwardOf(pose.heading, pose.pitch);
    const flatRight = {x: Math.cos(h), y: Math.sin(h), z: 0};
    const flatUp = cross(flatRight, forward);
    const c = Math.cos(r),
        s = Math.sin(r);
    return {
        right: addScaled(scale(flatRight, c), flatUp, -s),
        up: addScaled(scale(flatUp, c), flatRight, s),
        forward,
    };
}

export function cross(a, b) {
    return {x: a.y * b.z - a.z * b.y, y: a.z * b.x - a.x * b.z, z: a.x * b.y - a.y * b.x};
}

export function dot(a, b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
export function scale(a, k) {
    return {x: a.x * k, y: a.y * k, z: a.z * k};
}
export function addScaled(a, b, k) {
    return {x: a.x + b.x * k, y: a.y + b.y * k, z: a.z + b.z * k};
}

// The point in the camera's frame: x right, y up, depth along the view.
export function toCamera(point, pose, axes) {
    const d = {x: point.x - pose.x, y: point.y - pose.y, z: point.z - pose.z};
    return {x: dot(d, axes.right), y: dot(d, axes.up), depth: dot(d, axes.forward)};
}

export const nearDepth = 0.05;

// Where a camera-frame point lands on a viewport {width, height}; the vertical field of view
// spans the height. Assumes depth >= nearDepth.
export function screenOf(local, fov, viewport) {
    const focal = viewport.height / 2 / Math.tan((fov * degree) / 2);
    return {
        x: viewport.width / 2 + (local.x / local.depth) * focal,
        y: viewport.height / 2 - (local.y / local.depth) * focal,
        depth: local.depth,
    };
}

// The pixel a world point projects to from the pose {x, y, z, pitch, roll, heading, fov}, or
// null when it lies behind the near plane.
export function project(point, pose, viewport, axes = cameraAxes(pose)) {
    const local = toCamera(point, pose, axes);
    return local.depth < nearDepth ? null : screenOf(local, pose.fov, viewport);
}

// A world segment as seen from the pose, cut at the near plane; null when wholly behind it.
export function projectSegment(a, b, pose, viewport, axes = cameraAxes(pose)) {
    let p = toCamera(a, pose, axes),
        q = toCamera(b, pose, axes);
    if (p.depth < nearDepth && q.depth < nearDepth) return null;
    if (p.depth < nearDepth) p = cutAtNear(q, p);
    if (q.depth < nearDepth) q = cutAtNear(p, q);
    return [screenOf(p, pose.fov, viewport), screenOf(q, pose.fov, viewport)];
}

// The point between a (in front) and b (behind) at the near plane.
function cutAtNear(a, b) {
    const t = (a.depth - nearDepth) / (a.depth - b.depth);
    return {x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, depth: nearDepth};
}

// The half-angle, in degrees, that a view of that vertical field of view spans across a
// picture of that width/height aspect.
export function horizontalHalfAngle(fov, aspect) {
    return Math.atan(Math.tan((fov * degree) / 2) * aspect) / degree;
}

// The map's view cone of a camera at (x, y): its apex and the two edges' ends at `reach`
// metres, from the heading alone (a camera looking straight up still has a cone on the map).
export function viewCone(pose, reach, aspect = 1) {
    const half = horizontalHalfAngle(pose.fov, aspect);
    const edge = (turn) => {
        const f = forwardOf(pose.heading + turn, 0);
        return {x: pose.x + f.x * reach, y: pose.y + f.y * reach};
    };
    return {apex: {x: pose.x, y: pose.y}, left: edge(half), right: edge(-half), halfAngle: half};
}

// The map's framing {centreX, centreY, pixelsPerMetre, width, height} that shows every point
// with a margin, and at least `minSpan` metres across the shorter side.
export function fitMap(points, width, height, minSpan = 20) {
    let minX = Infinity,
        maxX = -Infinity,
        minY = Infinity,
        maxY = -Infinity;
    for (const p of points) {
        minX = Math.min(minX, p.x);
        maxX = Math.max(maxX, p.x);
        minY = Math.min(minY, p.y);
        maxY = Math.max(maxY, p.y);
    }
    if (!(minX <= maxX)) minX = maxX = minY = maxY = 0;
    const spanX = Math.max(maxX - minX, minSpan),
        spanY = Math.max(maxY - minY, minSpan);
    const pixelsPerMetre = 0.9 * Math.min(width / spanX, height / spanY);
    return {centreX: (minX + maxX) / 2, centreY: (minY + maxY) / 2, pixelsPerMetre, width, height};
}

// The map pixel of a world point; north is up.
export function worldToMap(point, map) {
    return {
        x: map.width / 2 + (point.x - map.centreX) * map.pixelsPerMetre,
        y: map.height / 2 - (point.y - map.centreY) * map.pixelsPerMetre,
    };
}

// The eight corners of a box standing on `base` (its bottom centre), turned to `heading`:
// length along the heading, width across it, height up.
export function boxCorners(base, heading, length, width, height) {
    const f = forwardOf(heading, 0),
        r = {x: -f.y, y: f.x};
    const corners = [];
    for (const up of [0, height])
        for (const [a, b] of [
            [1, 1],
            [1, -1],
            [-1, -1],
            [-1, 1],
        ])
            corners.push({
                x: base.x + (f.x * a * length) / 2 + (r.x * b * width) / 2,
                y: base.y + (f.y * a * length) / 2 + (r.y * b * width) / 2,
                z: base.z + up,
            });
    return corners;
}

// The twelve edges of boxCorners' box, as index pairs.
export const boxEdges = [
    [0, 1],
    [1, 2],
    [2, 3],
    [3, 0],
    [4, 5],
    [5, 6],
    [6, 7],
    [7, 4],
    [0, 4],
    [1, 5],
    [2, 6],
    [3, 7],
];

// The value range [low, high] of the numbers, widened to at least `minSpan` around them.
export function valueRange(values, minSpan) {
    let low = Infinity,
        high = -Infinity;
    for (const v of values) {
        if (v === null || !Number.isFinite(v)) continue;
        low = Math.min(low, v);
        high = Math.max(high, v);
    }
    if (!(low <= high)) return [0, minSpan];
    const widen = Math.max(0, minSpan - (high - low)) / 2;
    return [low - widen, high + widen];
}

// The ground under a frame: the plane through the character's feet that climbs along the
// character's heading at the slope angle (as the simulated game moves the character up it).
export function groundOf(frameState) {
    const c = frameState.character;
    return {x: c.x, y: c.y, z: c.z, heading: c.heading, rise: Math.tan(frameState.slope * degree)};
}

// The ground's height under the point (x, y).
export function groundHeight(ground, point) {
    const f = forwardOf(ground.heading, 0);
    return ground.z + ground.rise * ((point.x - ground.x) * f.x + (point.y - ground.y) * f.y);
}

// The grid lines on the ground within `reach` metres of the character, `step` metres apart on
// the world's whole metres, as world segments [a, b, major] lying on the slope; every tenth
// metre is major.
export function groundGrid(ground, reach, step) {
    const cx = Math.round(ground.x / step) * step,
        cy = Math.round(ground.y / step) * step;
    const on = (x, y) => ({x, y, z: groundHeight(ground, {x, y})});
    const lines = [];
    for (let k = -reach; k <= reach; k += step) {
        const x = cx + k,
            y = cy + k;
        lines.push([on(x, cy - reach), on(x, cy + reach), x % 10 === 0]);
        lines.push([on(cx - reach, y), on(cx + reach, y), y % 10 === 0]);
    }
    return lines;
}

// The boxes of a character and what carries it, each {part, base (bottom centre), heading,
// length, width, height}: the carriers stand on the ground, the character on the tallest of
// them, or on the ground when nothing carries it.
export const characterSize = {length: 0.35, width: 0.55, height: 1.8};
export const carrierSizes = {
    horse: {length: 2.4, width: 0.7, height: 1.6},
    wagon: {length: 4.5, width: 2.0, height: 1.2},
};
const carriersBy = {none: [], horse: ['horse'], wagon: ['wagon'], both: ['wagon', 'horse']};

export function standingBoxes(frameState) {
    const c = frameState.character;
    const carriers = (carriersBy[frameState.carried] ?? []).map((part) => ({
        part,
        base: {x: c.x, y: c.y, z: c.z},
        heading: c.heading,
        ...carrierSizes[part],
    }));
    const seat = Math.max(0, ...carriers.map((box) => box.height));
    const character = {
        part: 'character',
        base: {x: c.x, y: c.y, z: c.z + seat},
        heading: c.heading,
        ...characterSize,
    };
    return [...carriers, character];
}

// The horizontal radius of the ring the game's camera orbits the character on: the distance
// seen from above at the camera's pitch.
export function orbitRadius(distance, pitch) {
    return Math.abs(distance * Math.cos(pitch * degree));
}

// The side view looks across the camera's heading: a point is placed by its distance along that
// heading from the character and its height above the character's feet. The character stands
// at 55% of the width and 70% of the height; `span` metres fill the width.
export const sideSpan = 16;

export function sidePoint(along, height, size) {
    const metres = size.width / sideSpan;
    return {x: size.width * 0.55 + along * metres, y: size.height * 0.7 - height * metres};
}

// A world point's distance from `origin` along the heading, on the ground plane.
export function alongHeading(point, origin, heading) {
    const f = forwardOf(heading, 0);
    return (point.x - origin.x) * f.x + (point.y - origin.y) * f.y;
}

// The ground as the side view draws it: the slope seen along the camera's heading, from
// `sideSpan` metres behind the character to as far ahead.
export function sideGround(frameState, size) {
    const ground = groundOf(frameState),
        heading = frameState.cam.heading;
    const at = (along) => {
        const f = forwardOf(heading, 0);
        const point = {x: ground.x + f.x * along, y: ground.y + f.y * along};
        return sidePoint(along, groundHeight(ground, point) - ground.z, size);
    };
    return [at(-sideSpan), at(sideSpan)];
}

// The camera as the side view draws it: where it is, and its pitch as a ray `reach` metres long.
export function sideCamera(frameState, size, reach) {
    const pose = frameState.cam,
        c = frameState.character;
    const camera = sidePoint(alongHeading(pose, c, pose.heading), pose.z - c.z, size);
    const look = forwardOf(0, pose.pitch),
        metres = size.width / sideSpan;
    return {
        camera,
        ray: [camera, {x: camera.x + look.y * reach * metres, y: camera.y - look.z * reach * metres}],
    };
}

// A standing box as the side view draws it: its outline across the camera's heading, as the
// rectangle's top-left and bottom-right corners.
export function sideBox(box, frameState, size) {
    const turn = (box.heading - frameState.cam.heading) * degree;
    const half = (Math.abs(box.length * Math.cos(turn)) + Math.abs(box.width * Math.sin(turn))) / 2;
    const along = alongHeading(box.base, frameState.character, frameState.cam.heading);
    const bottom = box.base.z - frameState.character.z;
    return [sidePoint(along - half, bottom + box.height, size), sidePoint(along + half, bottom, size)];
}
