#pragma once

namespace kit {

class TMMButton;

// The kit's flat look of a bitmap button, from the palette as it stands: the frame shows only
// while the button is hot, down or disabled, a hot button lightens and a down one takes the
// window colour.
void KitStyleFlatButton(TMMButton *button);

} // namespace kit
