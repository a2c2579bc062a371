// The npm METAR parser (metar-taf-parser, installed beside this file in metar/) over the
// reports of a file, one report a line, as a speed reference only. Every line read on
// standard input asks for passes: "pass N" parses all reports N times and prints the mean
// seconds of one pass. A report the parser refuses counts as parsed.
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const { parseMetar } = require(path.join(__dirname, 'metar', 'node_modules', 'metar-taf-parser'));

const reports = fs.readFileSync(process.argv[2], 'latin1').split('\n').filter((l) => l.length > 0);
let refused = 0;
const pass = () => {
    for (const r of reports) {
        try {
            parseMetar(r);
        } catch (e) {
            refused++;
        }
    }
};
// The parser's code is compiled on the first passes, not within the timed ones.
for (let i = 0; i < 20; i++)
    pass();
console.error(`${reports.length} reports, ${refused / 20} refused a pass`);
readline.createInterface({ input: process.stdin }).on('line', (line) => {
    const n = Math.max(1, parseInt(line.split(' ')[1] || '1', 10));
    const t = process.hrtime.bigint();
    for (let i = 0; i < n; i++)
        pass();
    process.stdout.write(`${Number(process.hrtime.bigint() - t) / 1e9 / n}\n`);
});
