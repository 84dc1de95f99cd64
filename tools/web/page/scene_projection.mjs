// The scene seen from a camera: the sky, the ground up to its horizon, and the solids' faces as
// shaded screen polygons in the order to fill them (far to near), each cut at the near plane.
// Pure functions; the eye view only fills what they return.
import {cameraAxes, toCamera, screenOf, nearDepth, degree, dot} from './geometry.mjs';
import {palette} from './surface.mjs';

// The sun: from the south-west, high. A face lit straight on shows its full colour; one facing
// away keeps `ambient` of it over the views' background, into which shade falls.
export const sunDirection = {x: -0.36, y: -0.48, z: 0.8};
export const ambient = 0.45;

const channels = new Map(); // "#rrggbb" -> [r, g, b], read once each

// The colour "#rrggbb" lit from `light` (a unit vector towards the light) on a face of that normal.
export function shade(colour, normal, light = sunDirection) {
    const k = ambient + (1 - ambient) * Math.max(0, dot(normal, light));
    if (!channels.has(colour))
        channels.set(
            colour,
            [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16)),
        );
    if (!channels.has(palette.background)) shade(palette.background, normal, light);
    const [r, g, b] = channels.get(colour),
        [r0, g0, b0] = channels.get(palette.background);
    const mix = (c, c0) => Math.round(c0 + k * (c - c0));
    return `rgb(${mix(r, r0)},${mix(g, g0)},${mix(b, b0)})`;
}

// Whether any of a ball of that radius around a world point can show in the view: in front of
// the near plane and inside the four sides of the view's pyramid, each pushed out by the radius.
export function ballInView(centre, radius, pose, viewport, axes = cameraAxes(pose)) {
    const local = toCamera(centre, pose, axes);
    if (local.depth < nearDepth - radius) return false;
    const halfHeight = Math.tan((pose.fov * degree) / 2);
    const halfWidth = (halfHeight * viewport.width) / viewport.height;
    // A side through the eye with slope s (|x| = s depth) lies radius * sqrt(1 + s^2) out.
    const outside = (offset, slope) => Math.abs(offset) - slope * local.depth > radius * Math.hypot(1, slope);
    return !outside(local.x, halfWidth) && !outside(local.y, halfHeight);
}

// A camera-frame polygon cut to the part in front of the near plane (Sutherland-Hodgman); empty
// when none of it is.
export function clipToNear(points) {
    const kept = [];
    for (let i = 0; i < points.length; i++) {
        const p = points[i],
            q = points[(i + 1) % points.length];
        const pIn = p.depth >= nearDepth,
            qIn = q.depth >= nearDepth;
        if (pIn) kept.push(p);
        if (pIn !== qIn) {
            const t = (p.depth - nearDepth) / (p.depth - q.depth);
            kept.push({x: p.x + (q.x - p.x) * t, y: p.y + (q.y - p.y) * t, depth: nearDepth});
        }
    }
    return kept.length >= 3 ? kept : [];
}

function distanceSquared(a, b) {
    return (a.x - b.x) ** 2 + (a.y - b.y) ** 2 + (a.z - b.z) ** 2;
}

// The outward normal of a convex face, its points counter-clockwise seen from outside, from its
// first three points; not of unit length.
function outward(face) {
    const [p, q, r] = face;
    const ax = q.x - p.x,
        ay = q.y - p.y,
        az = q.z - p.z;
    const bx = r.x - q.x,
        by = r.y - q.y,
        bz = r.z - q.z;
    return {x: ay * bz - az * by, y: az * bx - ax * bz, z: ax * by - ay * bx};
}

// The faces of the solids that face the camera, as {points (screen), fill}, far solids first.
// Each solid is convex, so its faces that face the camera never overlap one another.
export function visibleFaces(solids, pose, viewport, axes = cameraAxes(pose)) {
    const distances = solids.map((solid) => distanceSquared(solid.centre, pose));
    const order = solids.map((_, i) => i).sort((a, b) => distances[b] - distances[a]);
    const faces = [];
    for (const i of order) {
        const solid = solids[i];
        for (const face of solid.faces) {
            const normal = outward(face);
            const p = face[0];
            if (normal.x * (p.x - pose.x) + normal.y * (p.y - pose.y) + normal.z * (p.z - pose.z) >= 0)
                continue;
            const local = clipToNear(face.map((point) => toCamera(point, pose, axes)));
            if (local.length === 0) continue;
            const length = Math.hypot(normal.x, normal.y, normal.z);
            const unit = {x: normal.x / length, y: normal.y / length, z: normal.z / length};
            faces.push({
                points: local.map((l) => screenOf(l, pose.fov, viewport)),
                fill: shade(solid.colour, unit),
            });
        }
    }
    return faces;
}

// The viewport's rectangle cut to where a linear function of the pixel, a + b x + c y, is
// positive: [points]; empty when it is positive nowhere.
export function cutRectangle(viewport, a, b, c) {
    const {width: w, height: h} = viewport;
    const corners = [
        {x: 0, y: 0},
        {x: w, y: 0},
        {x: w, y: h},
        {x: 0, y: h},
    ];
    const value = (p) => a + b * p.x + c * p.y;
    const kept = [];
    for (let i = 0; i < 4; i++) {
        const p = corners[i],
            q = corners[(i + 1) % 4];
        const vp = value(p),
            vq = value(q);
        if (vp > 0) kept.push(p);
        if (vp > 0 !== vq > 0) {
            const t = vp / (vp - vq);
            kept.push({x: p.x + (q.x - p.x) * t, y: p.y + (q.y - p.y) * t});
        }
    }
    return kept.length >= 3 ? kept : [];
}

// The direction seen through a pixel is forward + right u + up v, with u and v the pixel's offset
// from the centre over the focal length. Its part along a normal is linear in the pixel:
// returns [a, b, c] with that part = a + b x + c y.
function alongNormalPerPixel(pose, viewport, normal, axes) {
    const focal = viewport.height / 2 / Math.tan((pose.fov * degree) / 2);
    const r = dot(axes.right, normal) / focal,
        u = dot(axes.up, normal) / focal;
    const f = dot(axes.forward, normal);
    return [f - r * (viewport.width / 2) + u * (viewport.height / 2), r, -u];
}

// The ground seen from the camera: {ground: [points] (the part of the picture where the view
// meets the ground plane, on the camera's side of it), horizon: [a, b] or null (the ground's
// far edge across the picture)}.
export function groundAndHorizon(pose, viewport, plane, axes = cameraAxes(pose)) {
    const [a, b, c] = alongNormalPerPixel(pose, viewport, plane.normal, axes);
    const above =
        dot(
            {x: pose.x - plane.point.x, y: pose.y - plane.point.y, z: pose.z - plane.point.z},
            plane.normal,
        ) >= 0;
    // Seen from above, the view meets the plane where it goes down along the normal.
    const sign = above ? -1 : 1;
    const ground = cutRectangle(viewport, sign * a, sign * b, sign * c);
    return {ground, horizon: horizonSegment(viewport, a, b, c)};
}

// Where a + b x + c y = 0 crosses the viewport, or null.
function horizonSegment(viewport, a, b, c) {
    const {width: w, height: h} = viewport;
    const ends = [];
    if (c !== 0) {
        for (const x of [0, w]) {
            const y = -(a + b * x) / c;
            if (y >= 0 && y <= h) ends.push({x, y});
        }
    }
    if (b !== 0 && ends.length < 2) {
        for (const y of [0, h]) {
            const x = -(a + c * y) / b;
            if (x > 0 && x < w) ends.push({x, y});
        }
    }
    return ends.length >= 2 ? [ends[0], ends[1]] : null;
}
