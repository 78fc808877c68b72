# What the page's two fonts are cut to: the scripts a player's name is likely written in
# (Latin, Greek, Cyrillic) and the signs the game shows. A name holds only what these cuts
# draw (src/platform/NameText.cpp), on the page and in the window alike; the name test holds
# that rule against the fonts and these ranges.
set(VELMORA_FONT_RANGES "U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-215F,U+2190-21FF,U+25A0-25FF,U+FFFD")
