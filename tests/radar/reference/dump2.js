// Prints what the independent Level II reader finds in one volume, one line a record:
//   R elevationNumber azimuth elevationAngle          (one radial, elevations in order)
//   M name gateCount firstGate gateSize scale offset value...   ("n" for no value)
// or "E message" when it cannot read the volume.
const fs = require('fs');
const {Level2Radar} = require('nexrad-level-2-data');

Promise.resolve()
    .then(() => new Level2Radar(fs.readFileSync(process.argv[2])))
    .then((radar) => {
        const out = [];
        for (const e of radar.listElevations()) {
            radar.setElevation(e);
            const headers = radar.getHeader();
            const az = radar.getAzimuth();
            headers.forEach((h, i) => {
                out.push([ 'R', h.elevation_number, az[i], h.elevation_angle ].join(' '));
                for (const m of [h.reflect, h.velocity, h.spectrum]) {
                    if (!m)
                        continue;
                    const v = m.moment_data.map((x) => (x === null || x === undefined ? 'n' : x));
                    out.push([
                        'M', m.name.trim(), m.gate_count, m.first_gate, m.gate_size, m.scale, m.offset
                    ].concat(v).join(' '));
                }
            });
        }
        process.stdout.write(out.join('\n') + '\n');
    })
    .catch((e) => { console.log('E ' + String(e.message || e).replace(/\s+/g, ' ')); });
