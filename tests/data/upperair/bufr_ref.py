#!/usr/bin/env python3
"""Writes the reference values of a BUFR file as ecCodes decodes it: one line per element of every
subset, in data order, "FXXYYY|value" ("MISS" for a missing number, the raw all-ones value for a
missing code or flag, an empty text for a missing text), then "assoc|value" for its associated field; subsets end with "--".
Quality values that ecCodes hangs on the elements they qualify (2-22 and its bitmap) come last,
where the data section holds them; 0-31-021 is left out.
Usage: bufr_ref.py FILE > FILE.ref (needs bufr_dump of libeccodes-tools)."""
import json, subprocess, sys


def line(node):
    value = node.get('value')
    units = node.get('units')
    if value is None:
        value = 2 ** node['width'] - 1 if units in ('CODE TABLE', 'FLAG TABLE') else '' if units == 'CCITT IA5' else 'MISS'
    return '%s|%s' % (node['code'], value.strip() if isinstance(value, str) else value)


def walk(node, out, attributes):
    if isinstance(node, list):
        for n in node:
            walk(n, out, attributes)
        return
    if not isinstance(node, dict):
        return
    code = node.get('code')
    if code and code[0] == '0' and code != '031021':
        out.append(line(node))
        for child in node.values():
            if isinstance(child, dict) and child.get('key') == 'associatedField':
                out.append('assoc|%s' % child.get('value'))
            elif isinstance(child, dict) and child.get('code'):
                attributes.append(line(child))
        return
    for child in node.values():
        if isinstance(child, (list, dict)):
            walk(child, out, attributes)


dump = json.loads(subprocess.run(['bufr_dump', '-ja', sys.argv[1]], capture_output=True, text=True,
                                 check=True).stdout)
for message in dump['messages']:
    for entry in message:
        if not isinstance(entry, list):
            continue
        subsets = entry if entry and all(isinstance(s, list) for s in entry) else [entry]
        for subset in subsets:
            out, attributes = [], []
            walk(subset, out, attributes)
            print('\n'.join(out + attributes))
            print('--')
