#pragma once

namespace kit {

class TArrowBar;

// Gives a bar the kit's look: the flat look in palette colours, or the default look in
// Windows style; no frame.
void KitStyleRangeBar(TArrowBar &bar);

// True when the base colour changed since the bar was styled: its button colour is no longer
// the palette's face. Owners re-style such bars when they next lay them out or mirror a host.
bool KitRangeBarIsStale(const TArrowBar &bar);

} // namespace kit
