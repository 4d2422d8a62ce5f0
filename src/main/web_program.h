// The web page's program: the whole program (RunProgram, with the hook that puts a shared sector
// in memory) on the page's host (app/web). The page starts it with its own arguments: "--clock
// WHEN" (a virtual clock, from ?clock= in the address), "--sector FILE" (a sector to have in
// memory from the first screen on, from a shared link), "--security LEVEL CODE" (a players' link:
// that security level, with a code word nobody knows), then the program's switches. While it
// runs it answers the page (its Screenshot and Share buttons, the warning before closing with an
// unsaved change, the notice when another tab changes the file in memory: the sw_web_ functions),
// which reaches it through the session it is handed at the start.
#pragma once

namespace sw {

// Runs the program in the page until the user quits; the page is told when it ends.
int RunWebPage(int argc, char** argv);

}  // namespace sw
