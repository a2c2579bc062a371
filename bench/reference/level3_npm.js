// The npm Level III reader (nexrad-level-3-data, installed beside the radar tests) over groups
// of products, as a speed reference only. The list file holds "group path" lines; every line
// read on standard input asks for passes: "pass GROUP N" reads and parses each product of the
// group N times and prints the mean seconds of one pass.
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const parser = require(path.join(process.argv[3], 'node_modules', 'nexrad-level-3-data'));

const groups = {};
for (const line of fs.readFileSync(process.argv[2], 'utf8').split('\n')) {
    const at = line.indexOf(' ');
    if (at > 0)
        (groups[line.slice(0, at)] = groups[line.slice(0, at)] || []).push(line.slice(at + 1));
}
// The reader logs some refusals on standard output, where only the times may stand.
const say = (s) => process.stdout.write(s);
console.log = () => {};
const pass = (files) => {
    for (const f of files) {
        try {
            parser(fs.readFileSync(f));
        } catch (e) {
        }
    }
};
for (const g of Object.values(groups))
    for (let i = 0; i < 3; i++)
        pass(g);
readline.createInterface({ input: process.stdin }).on('line', (line) => {
    const [, group, count] = line.split(' ');
    const files = groups[group] || [];
    const n = Math.max(1, parseInt(count || '1', 10));
    const t = process.hrtime.bigint();
    for (let i = 0; i < n; i++)
        pass(files);
    say(`${files.length ? Number(process.hrtime.bigint() - t) / 1e9 / n : -1}\n`);
});
