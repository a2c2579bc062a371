// Prints what the independent Level III reader finds in one product, one line a record:
//   H code julianDate seconds length source blocks
//   D latitude longitude heightFt mode vcp volumeScanDate volumeScanTime
//   P packetCodeHex numberRadials numberBins
//   R startAngle angleDelta bin...
// or "E message" when it cannot read the product.
const fs = require('fs');
const parser = require('nexrad-level-3-data');

let d;
try {
    d = parser(fs.readFileSync(process.argv[2]));
} catch (e) {
    console.log('E ' + String(e.message || e).replace(/\s+/g, ' '));
    process.exit(0);
}
const out = [];
const m = d.messageHeader;
out.push(['H', m.code, m.julianDate, m.seconds, m.length, m.source, m.blocks].join(' '));
const p = d.productDescription;
out.push(['D', p.latitude, p.longitude, p.height, p.mode, p.vcp, p.volumeScanDate, p.volumeScanTime].join(' '));
for (const packet of d.radialPackets || []) {
    // The list also holds the graphic packets of the products without radials.
    if (!packet || (packet.packetCodeHex !== 'af1f' && packet.packetCodeHex !== '10'))
        continue;
    // The 16-level packet names its count and levels differently from the digital one.
    const radials = packet.radialsRaw || packet.radials || [];
    out.push(['P', packet.packetCodeHex, packet.numberRadials ?? packet.numRadials, packet.numberBins].join(' '));
    for (const r of radials)
        out.push(['R', r.startAngle, r.angleDelta].concat(r.bins).join(' '));
}
process.stdout.write(out.join('\n') + '\n');
