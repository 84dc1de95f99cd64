// The readout and the page's text: the CSV row and native calls at the cursor, the summary, the
// frame number, the notice, the rule breaches, the settings report, the log, a refused session's
// messages and the drive's buttons.
import {pageState, cursorFrame, seekIndex} from './state.mjs';
import {stopPlayback, sessionFramesPerSecond} from './playback.mjs';
import {markIndex} from './timeline_view.mjs';

export function showReadout() {
    const play = pageState.play,
        frame = cursorFrame();
    setText('row', play.rows[pageState.cursor]);
    setText('csv-header', play.header);
    setText('calls', play.calls(frame.frame).join('\n'));
    setText('frame-label', `frame ${frame.frame} · ${frame.seconds.toFixed(3)} s`);
    setText('summary', play.summary);
    document.getElementById('summary').classList.toggle('failed', play.exitStatus !== 0);
    setText('notice', pageState.notice ?? '');
    document.getElementById('notice').hidden = !pageState.notice;
    showBreaches(play);
    setText('report', play.report);
    setText('log', play.log);
    setText('errors', pageState.refused ? pageState.refused.join('\n') : '');
    document.getElementById('errors').hidden = !pageState.refused;
    document.getElementById('play-button').textContent = pageState.playing ? 'Pause' : 'Play';
    document.getElementById('drive-button').textContent = pageState.live ? 'Stop' : 'Drive';
    document.getElementById('save-drive').hidden = !pageState.live && !pageState.recording;
    const scrubber = document.getElementById('scrubber');
    scrubber.max = String(play.frames.length - 1);
    scrubber.value = String(pageState.cursor);
}

// The list is made again only when the play or its number of breaches changes.
let listed = {play: null, count: -1};

// Each breach with its frame, time and the simulator's own text; a click goes to its frame.
function showBreaches(play) {
    if (listed.play === play && listed.count === play.violations.length) return;
    listed = {play, count: play.violations.length};
    const list = document.getElementById('breaches');
    setText('breaches-heading', `Rule breaches (${play.violations.length})`);
    list.replaceChildren(
        ...play.violations.map((v) => {
            const item = document.createElement('li'),
                button = document.createElement('button');
            button.type = 'button';
            button.textContent = `frame ${v.frame} (${(v.frame / sessionFramesPerSecond).toFixed(3)} s): ${v.rule}`;
            button.addEventListener('click', () => {
                stopPlayback();
                seekIndex(markIndex(play, v.frame));
            });
            item.appendChild(button);
            return item;
        }),
    );
    document.getElementById('no-breaches').hidden = play.violations.length > 0;
}

// Writes only on a change, so a frame that changes little touches little of the page.
function setText(id, text) {
    const element = document.getElementById(id);
    if (element.textContent !== text) element.textContent = text;
}
