// The page's entry: loads the module, plays the first session, draws every view after each
// change of the page state, and offers window.vorthmere to scripts and tests.
import {loadModule, embeddedModuleBytes, driveLog, pluginTables} from '../player.mjs';
import {
    pageState,
    onStateChange,
    cursorFrame,
    comparedFrame,
    indexOfFrame,
    seekIndex,
    showPlay,
    showNotice,
} from './state.mjs';
import {stopPlayback, advancePlayback} from './playback.mjs';
import {drawMap} from './map_view.mjs';
import {drawEye} from './eye_view.mjs';
import {drawSide} from './side_view.mjs';
import {drawTimeline, shownWindow} from './timeline_view.mjs';
import {buildLegend, showTimelineOverlay} from './timeline_overlay.mjs';
import {fitCanvas, viewSize} from './surface.mjs';
import {showReadout} from './readout.mjs';
import {bindControls, followAddress} from './controls.mjs';
import {bindEditors, replayTexts, editSettings, replayPending} from './editors.mjs';
import {bindLiveControls, toggleLive} from './live_controls.mjs';
import {stopLive, liveRecording} from './live.mjs';
import {showKeyHelp} from './key_help.mjs';
import {buildSettingsPanel, showSettings, firstStep} from './settings_panel.mjs';
import {compareShown, swapCompared, clearCompared, comparisonLine} from './compare.mjs';
import {shareAddress, addressedPlay, keepShared} from './share.mjs';

// Each view's canvas and how it is drawn from the state: from the frame at the cursor and the
// play, and the comparison's B, nothing else.
const views = {
    'map-view': (context, frame) =>
        drawMap(
            context,
            frame,
            pageState.play,
            pageState.cursor,
            pageState.compared && {play: pageState.compared.play, frame: comparedFrame()},
        ),
    'eye-view': (context, frame) => drawEye(context, frame, comparedFrame()),
    'side-view': (context, frame) => drawSide(context, frame),
    'timeline-view': (context) =>
        drawTimeline(
            context,
            pageState.play,
            shownWindow(pageState.timeline, pageState.play.frames.length),
            pageState.compared?.play ?? null,
        ),
};
const viewContexts = {};

// Every view from scratch, at once: a script that seeks reads the new frame when seek returns.
// Each view starts from the context's own defaults, whatever the last one left set.
export function drawPage() {
    const frameState = cursorFrame();
    if (!frameState) return;
    for (const [id, draw] of Object.entries(views)) {
        const context = viewContexts[id];
        context.save();
        draw(context, frameState);
        context.restore();
    }
    showTimelineOverlay(viewSize(viewContexts['timeline-view']).width);
    showReadout();
    showPanel();
    followAddress();
}

// The settings panel, the first step's line and the comparison's line show the settings text and
// its report; they are shown again only when one of those changes.
let panel = null;
let panelShown = {text: null, report: null, live: null, compared: null};

function showPanel(force = false) {
    const text = document.getElementById('ini-text').value,
        report = pageState.play.report;
    const shown = {text, report, live: Boolean(pageState.live), compared: pageState.compared};
    if (!force && Object.keys(shown).every((k) => shown[k] === panelShown[k])) return;
    panelShown = shown;
    showSettings(panel, {text, reportText: report, driving: shown.live});
    document.getElementById('first-step').textContent = firstStep(report, panel.keyNames);
    document.getElementById('compare-line').textContent = comparisonLine();
    for (const id of ['swap-button', 'clear-button'])
        document.getElementById(id).disabled = !pageState.compared;
}

function editFromPanel(change) {
    editSettings(change);
    showPanel(true);
}

// Copy link: the share address to the clipboard, or shown to be copied by hand where the
// clipboard cannot be written.
async function copyLink() {
    const address = await shareAddress();
    const status = document.getElementById('link-status');
    try {
        await navigator.clipboard.writeText(address);
        status.textContent = 'Link copied: it opens this play, its settings and this frame.';
    } catch {
        status.textContent = `Copy this link: ${address}`;
    }
    status.hidden = false;
    return address;
}

function bindPlayerArea() {
    const tables = pluginTables(pageState.module);
    panel = buildSettingsPanel(document.getElementById('settings-panel'), {...tables, edit: editFromPanel});
    document.getElementById('compare-button').addEventListener('click', compareShown);
    document.getElementById('swap-button').addEventListener('click', swapCompared);
    document.getElementById('clear-button').addEventListener('click', clearCompared);
    document.getElementById('copy-link').addEventListener('click', copyLink);
    // A folded or unfolded part of the page changes the size of the views in it.
    for (const fold of document.querySelectorAll('details.fold'))
        fold.addEventListener('toggle', () => {
            fitCanvases();
            drawPage();
        });
}

function fitCanvases() {
    for (const id of Object.keys(views)) viewContexts[id] = fitCanvas(document.getElementById(id));
}

// The texts the page was written with (vorthmere-sim.mjs --html): {session, ini}, each
// undefined when absent, so the built-in session and its [settings] play.
function preloadedTexts() {
    const element = document.getElementById('vorthmere-preload');
    const given = element ? JSON.parse(element.textContent || '{}') : {};
    return {session: given.session ?? undefined, ini: given.ini ?? undefined};
}

async function startPage() {
    showKeyHelp();
    buildLegend();
    // The marks split the time to the first frame for tests/web/page-timing.mjs.
    const bytes = await embeddedModuleBytes(document);
    performance.mark('vorthmere:unpacked');
    pageState.module = await loadModule(bytes);
    performance.mark('vorthmere:compiled');
    fitCanvases();
    bindControls();
    bindEditors();
    bindLiveControls();
    bindPlayerArea();
    onStateChange(drawPage);
    // A share link's play, or the page's preloaded texts; read before the first draw writes the address.
    const addressed = await addressedPlay();
    const frame = addressed.frame;
    const texts = addressed.texts ?? (addressed.reason ? {} : preloadedTexts());
    const first = replayTexts(texts.session, texts.ini, texts.clock);
    if (!first.ok) {
        replayTexts(undefined, undefined);
        showPlay(first);
    } else if (addressed.texts) keepShared(addressed.token);
    if (addressed.reason)
        showNotice(`This link cannot be played (${addressed.reason}); the built-in session plays instead.`);
    if (!pageState.play) throw new Error(first.errors.join('; '));
    performance.mark('vorthmere:played');
    seekIndex(frame === null ? 0 : indexOfFrame(frame));
    performance.mark('vorthmere:drawn');
    window.addEventListener('resize', () => {
        fitCanvases();
        drawPage();
    });
    if (location.hash === '#live') toggleLive();
}

// Plays the texts (null or absent: the built-in session, the session's [settings]); resolves to
// the summary line, or rejects with the simulator's messages (and the shown play stays) when the
// session could not be used.
async function playForScript({session, ini} = {}) {
    await window.vorthmere.ready;
    if (pageState.live) window.vorthmere.stop(); // a play replaces the drive, kept as a play first
    const play = replayTexts(session ?? undefined, ini ?? undefined);
    if (!play.ok) throw new Error(play.errors.join('\n'));
    return play.summary;
}

// A page that cannot start (a browser without WebAssembly or DecompressionStream, a module that
// fails) says why.
function startFailed(error) {
    for (const id of ['errors', 'notice']) {
        const element = document.getElementById(id);
        element.textContent = `The page could not start: ${error.message}`;
        element.hidden = false;
    }
    throw error;
}

// While a drive runs, frames, rows, breaches and the log are the whole drive's so far, not the view's.
const shownPlay = () => (pageState.live ? pageState.live.drive : pageState.play);

window.vorthmere = {
    ready: startPage().catch(startFailed),
    play: playForScript,
    frames: () => shownPlay().frames.slice(),
    row: (n) => shownPlay().rows[Number(n) - (shownPlay().frames[0]?.frame ?? 0)],
    violations: () => shownPlay().violations.map(({frame, rule}) => ({frame, rule})),
    seek: (n) => {
        stopPlayback();
        seekIndex(indexOfFrame(n));
        return pageState.play.frames[pageState.cursor].frame;
    },
    cursor: () => {
        advancePlayback();
        return pageState.play.frames[pageState.cursor].frame;
    },
    report: () => pageState.play.report,
    log: () => (pageState.live ? driveLog(pageState.live.drive) : pageState.play.log),
    // Live mode: live() starts a drive with what the editors hold and resolves to whether it
    // started; stop() ends it and returns its session text, as recording() does from then on.
    live: async () => {
        await window.vorthmere.ready;
        if (!pageState.live) toggleLive();
        return Boolean(pageState.live);
    },
    stop: () => stopLive(),
    recording: () => liveRecording(),
    // The settings panel and the A/B comparison: settings() is the settings file's text in force
    // (the editor's); pending() tells whether an edit waits to be played; compare() keeps the shown
    // play as B and returns its summary, compared() returns B's summary or null; share() resolves
    // to the address that opens the shown play at the cursor.
    settings: () => document.getElementById('ini-text').value,
    pending: () => replayPending(),
    compare: () => compareShown(),
    compared: () => pageState.compared?.play.summary ?? null,
    share: () => shareAddress(),
    // Each display frame's time in a drive, from reading the inputs to the views drawn, in ms
    // (for the timed script).
    liveTimings: () => (pageState.live ?? {timings: []}).timings.slice(),
};
