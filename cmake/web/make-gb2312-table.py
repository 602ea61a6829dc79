#!/usr/bin/env python3
"""Writes the GB2312 to Unicode table of the browser build's text conversion, as C++, from the
C library's charmap (Debian's locales package): the same mapping the desktop's iconv uses."""
import gzip
import re
import sys

charmap, output = sys.argv[1], sys.argv[2]
table = [0] * (94 * 94)
line_pattern = re.compile(r'^<U([0-9A-Fa-f]{4})>\s+/x([0-9a-f]{2})/x([0-9a-f]{2})\s')
with gzip.open(charmap, 'rt', encoding='ascii', errors='replace') as text:
    for line in text:
        match = line_pattern.match(line)
        if not match:
            continue
        lead, trail = int(match.group(2), 16), int(match.group(3), 16)
        if 0xA1 <= lead <= 0xFE and 0xA1 <= trail <= 0xFE:
            table[(lead - 0xA1) * 94 + (trail - 0xA1)] = int(match.group(1), 16)
if sum(1 for code in table if code) < 7000:
    sys.exit(f'{charmap}: too few GB2312 characters; not the charmap expected')
with open(output, 'w', encoding='ascii') as out:
    out.write('// Made at build time from the C library\'s GB2312 charmap.\n')
    out.write('#include <cstdint>\n\nextern const std::uint16_t kGb2312ToUnicode[94 * 94] = {\n')
    for start in range(0, len(table), 16):
        out.write(', '.join(str(code) for code in table[start:start + 16]) + ',\n')
    out.write('};\n')
