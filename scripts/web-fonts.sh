#!/usr/bin/env bash
# Writes the fonts the web page carries into OUT (default build/web/fonts), from Debian's font packages:
#   - Noto Sans and Noto Sans Arabic with all their characters (a name may use any Latin letter);
#   - the Simplified and Traditional Chinese faces of Noto Sans CJK cut down with pyftsubset to the
#     characters of the game's own texts (phrase tables, rivals' names), bold and regular;
#   - fetched by the page only when a typed name needs them (into OUT-lazy): the common characters
#     of everyday names in the regular CJK face (Simplified: the GB2312 first level; Traditional: the
#     Big5 common set less what the Simplified one has, which the Traditional chain falls back to);
#   - Unifont (every character of the Basic Multilingual Plane) as the last fallback, so a typed name
#     never shows a box, also fetched only when needed (OUT-lazy). The characters of the bundled
#     faces and of each fetched one are listed in OUT-lazy/covered.json for the page. (Its
#     companion for the planes above, emoji among them, is left out; the desktop has no emoji face
#     either.)
# The cut-down faces are remade only when the game's texts change.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-build/web/fonts}"
LAZY="$OUT-lazy"
SUMS="$OUT.sums"
mkdir -p "$OUT" "$SUMS" "$LAZY"

NOTO=/usr/share/fonts/truetype/noto
CJK=/usr/share/fonts/opentype/noto/NotoSansCJK
UNI=/usr/share/fonts/opentype/unifont

# Every character, without the hinting instructions: the game's rasteriser hints lightly by itself.
for f in NotoSans-Regular NotoSans-Bold NotoSansArabic-Regular NotoSansArabic-Bold; do
  if [ ! -s "$OUT/$f.ttf" ] || [ "$NOTO/$f.ttf" -nt "$OUT/$f.ttf" ]; then
    pyftsubset "$NOTO/$f.ttf" --unicodes='*' --layout-features='*' --no-hinting --notdef-outline \
      --output-file="$OUT/$f.ttf" &
  fi
done
wait
cp -u "$UNI/unifont.otf" "$LAZY/unifont.otf"
rm -f "$OUT/unifont.otf" "$OUT/unifont_upper.otf"  # (no longer bundled)

# The characters to keep: everything beyond ASCII written in the game's sources, then the common sets.
chars=$(mktemp)
trap 'rm -f "$chars" "$chars".*' EXIT
python3 - "$chars" src <<'EOF'
import pathlib, sys
out, root = sys.argv[1], pathlib.Path(sys.argv[2])
text = set()
for p in sorted(root.rglob('*')):
    if p.suffix in ('.cpp', '.h'):
        text.update(c for c in p.read_text(encoding='utf-8', errors='ignore') if ord(c) > 0x7f)
def decoded(codec, hi, lo):
    s = set()
    for a in hi:
        for b in lo:
            try:
                s.update(bytes([a, b]).decode(codec))
            except UnicodeDecodeError:
                pass
    return s
# GB2312 level one (rows 16-55): the 3755 most used Simplified characters.
simplified = decoded('gb2312', range(0xB0, 0xD8), range(0xA1, 0xFF))
# Big5 common characters (0xA440-0xC67E): the 5401 most used Traditional characters.
traditional = {c for c in decoded('big5', range(0xA4, 0xC7), list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)))}
punct = set('，。、；：？！…—·「」『』（）《》〈〉【】“”‘’　～％＋－＝')
sets = {'sc-Regular': text | punct, 'tc-Regular': text | punct, 'sc-Bold': text | punct, 'tc-Bold': text | punct,
        'sc-Names': simplified - text - punct, 'tc-Names': traditional - simplified - text - punct}
for name, chars in sets.items():
    pathlib.Path(f'{out}.{name}').write_text(''.join(sorted(chars)), encoding='utf-8')
EOF

# A face is remade when the character list or the tool's input changed.
subset() {
  local index=$1 region=$2 weight=$3 dir=${4:-$OUT} face=${5:-$3}
  local target="$dir/NotoSansCJK$region-$weight.otf"
  local sum
  sum=$(cat "$chars.$region-$weight" "$CJK-$face.ttc" | md5sum | cut -c1-16)
  if [ -f "$target" ] && [ "$(cat "$SUMS/$(basename "$target")" 2> /dev/null)" = "$sum" ]; then return; fi
  pyftsubset "$CJK-$face.ttc" --font-number="$index" --text-file="$chars.$region-$weight" \
    --layout-features='*' --no-hinting --desubroutinize --output-file="$target"
  echo "$sum" > "$SUMS/$(basename "$target")"
}
subset 2 sc Regular &
subset 3 tc Regular &
subset 2 sc Bold &
subset 3 tc Bold &
subset 2 sc Names "$LAZY" Regular &
subset 3 tc Names "$LAZY" Regular &
wait
for f in "$OUT"/NotoSansCJK{sc,tc}-{Regular,Bold}.otf "$LAZY"/NotoSansCJK{sc,tc}-Names.otf; do
  [ -s "$f" ] || { echo "web-fonts: $f was not made" >&2; exit 1; }
done
# The bundled faces' characters, as ranges, for the page's test of a typed character (with the
# python that has Debian's fonttools).
# The fetched faces in the order the page tries them (the game's fallback order).
/usr/bin/python3 - "$OUT" "$LAZY" <<'EOF'
import json, pathlib, sys
from fontTools.ttLib import TTFont
def ranges(files):
    codes = set()
    for f in files:
        codes.update(TTFont(f, lazy=True).getBestCmap().keys())
    out = []
    for c in sorted(codes):
        if out and out[-1][1] == c - 1:
            out[-1][1] = c
        else:
            out.append([c, c])
    return out
bundled = [f for f in sorted(pathlib.Path(sys.argv[1]).iterdir()) if f.suffix in ('.ttf', '.otf')]
lazy = pathlib.Path(sys.argv[2])
order = ['NotoSansCJKsc-Names.otf', 'NotoSansCJKtc-Names.otf', 'unifont.otf']
table = {'bundled': ranges(bundled), 'fetched': [{'file': f, 'ranges': ranges([lazy / f])} for f in order]}
(lazy / 'covered.json').write_text(json.dumps(table, separators=(',', ':')))
EOF
echo "web-fonts: $(du -sh "$OUT" | cut -f1) in $OUT, $(du -sh "$LAZY" | cut -f1) fetched on demand"
