// The page in the player's package: Vorthmere.html from Vorthmere-<version>.zip plays the built-in
// session in Chromium to exactly the Linux CSV. The zip is the Windows stage's
// (VORTHMERE_PACKAGE_ZIP, which the web stage sets when the Windows stage has made it).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {pathToFileURL} from 'node:url';
import {launchBrowser} from './browser.mjs';
import {linuxPlay, scratch} from './linux_sim.mjs';

const zip = process.env.VORTHMERE_PACKAGE_ZIP;

test(
    "the zip's Vorthmere.html plays the built-in session to the Linux CSV",
    {skip: !zip && 'no package zip (VORTHMERE_PACKAGE_ZIP)'},
    async () => {
        const unzipped = spawnSync('unzip', ['-p', zip, 'Vorthmere.html'], {maxBuffer: 1 << 24});
        assert.equal(unzipped.status, 0, `unzip: ${unzipped.stderr}`);
        const page = path.join(scratch, 'Vorthmere.html');
        fs.writeFileSync(page, unzipped.stdout);
        const linux = linuxPlay();
        const browser = await launchBrowser();
        try {
            const tab = await browser.context.newPage();
            await tab.goto(pathToFileURL(page).href);
            const rows = await tab.evaluate(async () => {
                await window.vorthmere.ready;
                return window.vorthmere.frames().map((f) => window.vorthmere.row(f.frame));
            });
            assert.deepEqual(rows, linux.rows);
        } finally {
            await browser.close();
        }
    },
);
