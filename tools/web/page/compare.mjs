// The A/B comparison: Compare keeps the shown play as B; the plays after it (other settings, or
// the same drive played again with them) are A. The views draw B beside A, and a line says which
// settings differ, in the words of the two plays' reports.
import {pageState, setCompared, showPlay} from './state.mjs';
import {editorTexts, showTexts} from './editors.mjs';
import {readReport} from './settings_report.mjs';
import {settingsDifferences} from './settings_form.mjs';

// Keeps the shown play as B; returns B's summary line.
export function compareShown() {
    if (!pageState.play || pageState.live) return null;
    setCompared({play: pageState.play, texts: editorTexts(), iniOwn: pageState.iniOwn});
    return pageState.play.summary;
}

// A becomes B and B becomes A: B's play is shown again as it was, with its texts in the editors.
export function swapCompared() {
    const b = pageState.compared;
    if (!b || pageState.live) return;
    const a = {play: pageState.play, texts: editorTexts(), iniOwn: pageState.iniOwn};
    showTexts(b.texts, b.iniOwn);
    showPlay(b.play);
    setCompared(a);
}

export function clearCompared() {
    setCompared(null);
}

// The line under the buttons: what A and B are, and the settings that differ between them.
export function comparisonLine() {
    const b = pageState.compared;
    if (!b)
        return 'Compare keeps the shown play as B; the next play, with other settings or the same drive, is A.';
    const differences = settingsDifferences(readReport(pageState.play.report), readReport(b.play.report));
    const settings = differences.length
        ? `settings that differ (A / B): ${differences.map((d) => `${d.key} ${d.a} / ${d.b}`).join(', ')}`
        : 'the same settings';
    const sessions = pageState.play.sessionText === b.play.sessionText ? '' : '; the sessions differ too';
    return `A/B: ${settings}${sessions}. B: ${b.play.summary}`;
}
