// Fills the eye view's scene into a rectangle of the canvas: the sky, the ground up to its
// horizon, then every solid's faces far to near, each face shaded by the sun. What to fill comes
// from scene.mjs and scene_projection.mjs; this only fills it.
import {cameraAxes, groundGrid, projectSegment} from './geometry.mjs';
import {palette, strokeSegments} from './surface.mjs';
import {groundPlane, heightAt, riderScene, targetScene, propsAround, propSolids} from './scene.mjs';
import {groundAndHorizon, visibleFaces, ballInView} from './scene_projection.mjs';

// Props this far from the camera, in each direction, are drawn, those in view only; each fits in
// a ball of propRadius around its foot at 2 m up.
const propReach = 64;
const propRadius = 4.5;
const sky = {top: '#6f9fd8', horizon: '#cfe0f0'};
const gridReach = 30; // the ground's grid, this far around the character, a line every gridStep m
const gridStep = 2;

// Every solid of the frame's scene that can show from the pose.
export function sceneSolids(frameState, plane, pose, viewport, axes) {
    const props = propsAround(pose.x, pose.y, propReach)
        .filter((prop) =>
            ballInView(
                {x: prop.x, y: prop.y, z: heightAt(plane, prop.x, prop.y) + 2},
                propRadius,
                pose,
                viewport,
                axes,
            ),
        )
        .flatMap((prop) => propSolids(prop, plane));
    return [...props, ...targetScene(frameState), ...riderScene(frameState, plane)];
}

// The grid on the ground, lines cut at the near plane: turning and moving can be felt on it.
function drawGroundGrid(context, plane, pose, viewport, axes) {
    const segments = [];
    for (const [a, b] of groundGrid(plane.ground, gridReach, gridStep)) {
        const segment = projectSegment(a, b, pose, viewport, axes);
        if (segment) segments.push(segment);
    }
    context.strokeStyle = palette.fieldLines;
    context.lineWidth = 1;
    strokeSegments(context, segments);
}

function fillPolygon(context, points) {
    context.beginPath();
    context.moveTo(points[0].x, points[0].y);
    for (let i = 1; i < points.length; i++) context.lineTo(points[i].x, points[i].y);
    context.closePath();
    context.fill();
}

// The scene from `pose` ({x, y, z, pitch, roll, heading, fov}) in the rectangle {x, y, width,
// height} of the context.
export function drawScene(context, frameState, pose, rect) {
    const viewport = {width: rect.width, height: rect.height};
    const axes = cameraAxes(pose);
    const plane = groundPlane(frameState);
    context.save();
    context.beginPath();
    context.rect(rect.x, rect.y, rect.width, rect.height);
    context.clip();
    context.translate(rect.x, rect.y);
    const seen = groundAndHorizon(pose, viewport, plane, axes);
    const horizonY = seen.horizon ? (seen.horizon[0].y + seen.horizon[1].y) / 2 : viewport.height / 2;
    const skyFill = context.createLinearGradient(0, 0, 0, Math.max(1, horizonY));
    skyFill.addColorStop(0, sky.top);
    skyFill.addColorStop(1, sky.horizon);
    context.fillStyle = skyFill;
    context.fillRect(0, 0, viewport.width, viewport.height);
    if (seen.ground.length > 0) {
        context.fillStyle = palette.field;
        fillPolygon(context, seen.ground);
        drawGroundGrid(context, plane, pose, viewport, axes);
    }
    if (seen.horizon) {
        context.strokeStyle = 'rgba(255,255,255,0.5)';
        context.lineWidth = 1;
        context.beginPath();
        context.moveTo(seen.horizon[0].x, seen.horizon[0].y);
        context.lineTo(seen.horizon[1].x, seen.horizon[1].y);
        context.stroke();
    }
    for (const face of visibleFaces(
        sceneSolids(frameState, plane, pose, viewport, axes),
        pose,
        viewport,
        axes,
    )) {
        context.fillStyle = face.fill;
        fillPolygon(context, face.points);
    }
    context.restore();
}
