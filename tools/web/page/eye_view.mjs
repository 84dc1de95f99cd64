// The camera eye: the scene the player sees from the active camera's pose and field of view (the
// scripted camera while on, the game's own while off), filled far to near (scene_view.mjs): the
// sky, the ground on its slope, the character on what carries it, the target, the props. With a
// comparison, A (the shown play) and B side by side at the same frame.
import {drawScene} from './scene_view.mjs';
import {palette, viewSize, clearView, writeLines, fixed, modeOf} from './surface.mjs';

export function drawEye(context, frameState, compared = null) {
    const size = viewSize(context);
    clearView(context, size);
    if (!compared) {
        drawOneEye(context, frameState, {x: 0, y: 0, width: size.width, height: size.height}, '');
        return;
    }
    const half = Math.floor(size.width / 2);
    drawOneEye(context, frameState, {x: 0, y: 0, width: half - 1, height: size.height}, 'A ');
    drawOneEye(
        context,
        compared,
        {x: half + 1, y: 0, width: size.width - half - 1, height: size.height},
        'B ',
    );
}

function drawOneEye(context, frameState, rect, side) {
    drawScene(context, frameState, frameState.cam, rect);
    const lines = eyeCaption(frameState, side);
    context.fillStyle = 'rgba(20,23,28,0.7)';
    context.fillRect(rect.x + 4, 4, Math.min(300, rect.width - 8), 6 + 15 * lines.length);
    writeLines(context, lines, rect.x + 8, 8, frameState.on ? palette.scripted : palette.game);
}

function eyeCaption(frameState, side) {
    const c = frameState.cam,
        who = frameState.on ? 'scripted camera' : 'game camera';
    return [
        `${side}eye: ${who} (${modeOf(frameState)})${frameState.aiming ? ', aiming' : ''}`,
        `fov ${fixed(c.fov)}  pitch ${fixed(c.pitch)}  heading ${fixed(c.heading)}`,
    ];
}
