// What the timeline shows over and beside its picture, placed from the state at each redraw: the
// cursor's and the pointer's lines (elements, so moving them never touches the picture), the
// legend with every lane's value at both, and the full notes of the events and breaches under
// the pointer.
import {pageState} from './state.mjs';
import {timelineLanes, shownWindow, timelineX, markIndex} from './timeline_view.mjs';
import {modeOf, fixed} from './surface.mjs';

// How near the pointer, in pixels, an event or breach must be for its note to show.
const noteReach = 4;

// The legend's rows: the mode, then each lane and its grey series.
const legendRows = [
    {name: 'mode', text: (f) => modeOf(f)},
    ...timelineLanes.flatMap((lane) => [
        {name: lane.name, colour: lane.colour, text: (f) => fixed(lane.value(f), lane.digits)},
        ...(lane.grey ? [{name: lane.greyName, text: (f) => fixed(lane.grey(f), lane.digits)}] : []),
    ]),
];

// Builds the legend's table once; showTimelineOverlay fills it.
export function buildLegend() {
    const table = document.getElementById('timeline-legend');
    const head = table.createTHead().insertRow();
    for (const text of ['', 'cursor', 'pointer'])
        head.appendChild(document.createElement('th')).textContent = text;
    const body = table.createTBody();
    for (const row of legendRows) {
        const tr = body.insertRow();
        const name = tr.insertCell();
        name.textContent = row.name;
        if (row.colour) name.style.color = row.colour;
        tr.insertCell();
        tr.insertCell();
    }
}

// width: the timeline's in CSS pixels, as its canvas was sized (reading the element's own would
// lay the page out again at every frame).
export function showTimelineOverlay(width) {
    const play = pageState.play;
    const window = shownWindow(pageState.timeline, play.frames.length);
    placeLine('timeline-cursor', pageState.cursor, window, width);
    placeLine('timeline-pointer', pageState.pointer, window, width);
    fillLegend(play, pageState.cursor, pageState.pointer);
    showNote(play, pageState.pointer, window, width);
}

function placeLine(id, index, window, width) {
    const line = document.getElementById(id);
    const shown = index !== null && index >= window.first && index <= window.last;
    line.hidden = !shown;
    if (shown) line.style.transform = `translateX(${timelineX(index, window, width)}px)`;
}

function fillLegend(play, cursor, pointer) {
    const table = document.getElementById('timeline-legend');
    const at = (index) => (index === null ? null : play.frames[index]);
    const columns = [at(cursor), at(pointer)];
    columns.forEach((frame, k) => {
        const heading = table.tHead.rows[0].cells[k + 1];
        setText(heading, `${k === 0 ? 'cursor' : 'pointer'}${frame ? ` · frame ${frame.frame}` : ''}`);
        legendRows.forEach((row, r) =>
            setText(table.tBodies[0].rows[r].cells[k + 1], frame ? row.text(frame) : ''),
        );
    });
}

// The events and breaches within noteReach pixels of the pointer, each with its frame and whole note.
function notesNear(play, index, window, width) {
    const x = timelineX(index, window, width);
    const near = (frame) => Math.abs(timelineX(markIndex(play, frame), window, width) - x) <= noteReach;
    return [
        ...play.violations
            .filter((v) => near(v.frame))
            .map((v) => `frame ${v.frame}: rule broken: ${v.rule}`),
        ...play.events.filter((e) => near(e.frame)).map((e) => `frame ${e.frame}: ${e.label}`),
    ];
}

function showNote(play, pointer, window, width) {
    const note = document.getElementById('timeline-note');
    const notes = pointer === null ? [] : notesNear(play, pointer, window, width);
    note.hidden = notes.length === 0;
    if (note.hidden) return;
    setText(note, notes.join('\n'));
    const x = timelineX(pointer, window, width);
    note.style.left = `${Math.min(x + 8, width - note.offsetWidth)}px`;
}

function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
}
