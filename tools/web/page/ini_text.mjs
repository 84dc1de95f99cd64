// Vorthmere.ini as text that a form edits: which line gives each key its value, read by the rules
// of the plug-in's inih read, and edits that rewrite only that key's line. The form and the file
// can then never disagree: the form's values are read back from the text it writes.
//
// The rules, as inih r62 in its default build applies them with the plug-in's line reader:
// - lines end at "\n"; a line is read up to its first NUL byte, and only its first 199 bytes;
// - a UTF-8 byte-order mark opens the first line; white space around names and values is dropped;
// - a line whose first non-blank character is ";" or "#", or that is blank, is a comment;
// - an indented line after a key line (no section header between) continues that key's value;
// - "[name]" starts a section, found without regard to case; white space inside the brackets
//   belongs to the name;
// - "name = value" or "name : value" (the first "=" or ":"); " ;" starts an inline comment;
// - a key given more than once is joined in file order with "\n" (an empty earlier value adds
//   nothing), and its number is read up to the first line break: the first non-empty value counts.

const longestLine = 199; // bytes inih keeps of a line
const longestSection = 49; // characters inih keeps of a section name, and of a continued key's name
const configSection = 'config';
const spaces = ' \t\n\v\f\r';

const isSpace = (c) => c !== '' && spaces.includes(c);
const asciiLower = (text) => text.replace(/[A-Z]/g, (c) => c.toLowerCase());

// The part of a line's text that inih reads: up to the first NUL and within 199 UTF-8 bytes.
function readPart(text) {
    const nul = text.indexOf('\0');
    const line = nul < 0 ? text : text.slice(0, nul);
    let bytes = 0;
    for (let i = 0; i < line.length; i++) {
        const c = line.charCodeAt(i);
        const size = c < 0x80 ? 1 : c < 0x800 ? 2 : c >= 0xd800 && c < 0xdc00 ? 4 : 3;
        if (bytes + size > longestLine) return line.slice(0, i);
        bytes += size;
        if (size === 4) i++; // the low half of the pair
    }
    return line;
}

// Where inih's find_chars_or_comment stops: the first of `chars`, or a ";" after white space.
function findCharsOrComment(text, from, chars) {
    let wasSpace = false;
    for (let i = from; i < text.length; i++) {
        const c = text[i];
        if (chars.includes(c) || (wasSpace && c === ';')) return i;
        wasSpace = isSpace(c);
    }
    return text.length;
}

// [start, end) of the text between from and to without white space at either end.
function trimmed(text, from, to) {
    while (from < to && isSpace(text[from])) from++;
    while (to > from && isSpace(text[to - 1])) to--;
    return [from, to];
}

// The file as lines, each {text, end} ("\n" or ""), so that joining them gives the file back.
export function splitLines(text) {
    const lines = [];
    let start = 0;
    while (start < text.length) {
        const next = text.indexOf('\n', start);
        if (next < 0) {
            lines.push({text: text.slice(start), end: ''});
            break;
        }
        lines.push({text: text.slice(start, next), end: '\n'});
        start = next + 1;
    }
    return lines;
}

// What one line is to inih: {kind, ...} with kind 'comment', 'section' (name), 'key' (name,
// valueStart, valueEnd, afterSeparator), 'continuation' (name, valueStart, valueEnd) or 'skipped'.
// Positions are in the line's own text.
function classify(text, first, previousName) {
    const read = readPart(text);
    const bom = first && read.startsWith('\ufeff') ? 1 : 0;
    const [start, end] = trimmed(read, bom, read.length);
    if (start === end || read[start] === ';' || read[start] === '#') return {kind: 'comment'};
    if (previousName && start > 0) {
        const [valueStart, valueEnd] = trimmed(read, start, findCharsOrComment(read, start, ''));
        return {kind: 'continuation', name: previousName, valueStart, valueEnd};
    }
    if (read[start] === '[') {
        const close = findCharsOrComment(read, start + 1, ']');
        if (read[close] !== ']') return {kind: 'skipped'};
        return {kind: 'section', name: read.slice(start + 1, close).slice(0, longestSection)};
    }
    const separator = findCharsOrComment(read, start, '=:');
    if (read[separator] !== '=' && read[separator] !== ':') return {kind: 'skipped'};
    const [, nameEnd] = trimmed(read, start, separator);
    const [valueStart, valueEnd] = trimmed(read, separator + 1, findCharsOrComment(read, separator + 1, ''));
    return {
        kind: 'key',
        name: read.slice(start, nameEnd),
        valueStart,
        valueEnd,
        afterSeparator: separator + 1,
    };
}

// Every line with what inih makes of it, and the section it lies in ({lines: [{text, end, kind,
// section, ...}]}). `inConfig` tells whether the section is [Config].
export function scanIni(text) {
    const lines = splitLines(text);
    let section = null; // before any header
    let previousName = '';
    lines.forEach((line, number) => {
        Object.assign(line, classify(line.text, number === 0, previousName));
        if (line.kind === 'section') {
            section = line.name;
            previousName = '';
        } else if (line.kind === 'key') {
            previousName = line.name.slice(0, longestSection);
        }
        line.section = section;
        line.inConfig = section !== null && asciiLower(section) === configSection;
    });
    return {lines};
}

// The lines that give a key its value: key and continuation lines in [Config] with its name, in
// file order, each {index, value}.
function occurrences(scan, key) {
    const wanted = asciiLower(key);
    const found = [];
    scan.lines.forEach((line, index) => {
        if (!line.inConfig || (line.kind !== 'key' && line.kind !== 'continuation')) return;
        if (asciiLower(line.name) !== wanted) return;
        found.push({index, value: line.text.slice(line.valueStart, line.valueEnd)});
    });
    return found;
}

// The line whose value the plug-in reads for the key: the first with a value, or else the first.
function decidingOccurrence(found) {
    return found.find((o) => o.value !== '') ?? found[0];
}

// The key's value as the plug-in reads it (the text its number is read from), or null when the
// file does not give the key.
export function iniValue(text, key) {
    const found = occurrences(scanIni(text), key);
    return found.length === 0 ? null : decidingOccurrence(found).value;
}

// The line break the file uses, for lines that are added.
function lineBreakOf(lines) {
    const first = lines.find((line) => line.end !== '');
    return first && first.text.endsWith('\r') ? '\r\n' : '\n';
}

// The value put into a line, in place of the old one; an empty value gets a space after the
// separator, and one before an inline comment that follows.
function rewrittenLine(line, value) {
    const {text, valueStart, valueEnd} = line;
    if (valueStart < valueEnd) return text.slice(0, valueStart) + value + text.slice(valueEnd);
    const from = line.kind === 'key' ? line.afterSeparator : valueStart;
    const comment = findCharsOrComment(text, from, '');
    const rest = text.slice(comment);
    return text.slice(0, from) + ' ' + value + (rest === '' || isSpace(rest[0]) ? '' : ' ') + rest;
}

// Where a missing key goes: after the last line inih handed to the first [Config] section (so
// that no indented line after it becomes its continuation), or after that section's header.
function insertionIndex(scan) {
    const header = scan.lines.findIndex((line) => line.kind === 'section' && line.inConfig);
    if (header < 0) return -1;
    let last = header;
    for (let i = header + 1; i < scan.lines.length && scan.lines[i].kind !== 'section'; i++) {
        if (scan.lines[i].kind === 'key' || scan.lines[i].kind === 'continuation') last = i;
    }
    return last + 1;
}

function joinLines(lines) {
    return lines.map((line) => line.text + line.end).join('');
}

// A value the form may write: one line, no white space at its ends, no inline comment.
export function isWritableValue(value) {
    return (
        typeof value === 'string' &&
        value !== '' &&
        !/[\n\r\0]/.test(value) &&
        value.trim() === value &&
        !/(^|\s);/.test(value) &&
        new TextEncoder().encode(value).length < 100
    );
}

// The text with the key set to value: the line that gives the key its value is rewritten and
// every other line kept as it was; a missing key is added to [Config], and [Config] to the end of
// a file that has none. Returns the text unchanged for a value the form may not write.
export function setIniValue(text, key, value) {
    if (!isWritableValue(value)) return text;
    const scan = scanIni(text);
    const lines = scan.lines.map(({text, end}) => ({text, end}));
    const found = occurrences(scan, key);
    const lineBreak = lineBreakOf(scan.lines);
    if (found.length > 0) {
        const deciding = decidingOccurrence(found);
        lines[deciding.index].text = rewrittenLine(scan.lines[deciding.index], value);
        const edited = joinLines(lines);
        if (iniValue(edited, key) === value) return edited;
        // The line is too long to hold the value within inih's 199 bytes: a line of its own, before
        // it, comes first.
        lines[deciding.index].text = scan.lines[deciding.index].text;
        lines.splice(firstKeyLine(scan, found), 0, {text: `${key} = ${value}`, end: lineBreak});
        return joinLines(lines);
    }
    const at = insertionIndex(scan);
    if (lines.length > 0 && lines[lines.length - 1].end === '') lines[lines.length - 1].end = lineBreak;
    if (at < 0) {
        lines.push({text: '[Config]', end: lineBreak}, {text: `${key} = ${value}`, end: lineBreak});
    } else {
        lines.splice(at, 0, {text: `${key} = ${value}`, end: lineBreak});
    }
    return joinLines(lines);
}

// The first key line (not a continuation) among the key's lines; a continuation's key line.
function firstKeyLine(scan, found) {
    let index = found[0].index;
    while (scan.lines[index].kind !== 'key') index--;
    return index;
}
