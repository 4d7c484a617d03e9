#pragma once

class QPrinter;

namespace bv {

// The printer the set-up command and the print commands share during a user's session.
QPrinter &AppPrinter();
// Forgets the printer and everything chosen in its dialogs (the output file above all); the
// next user starts from a fresh one.
void ResetAppPrinter();

} // namespace bv
