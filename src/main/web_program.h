// The web page's program: the whole program (RunProgram, with the hook that puts a shared sector
// in memory) on the page's host (app/web). The page starts it with its own arguments: "--clock
// WHEN" (a virtual clock, from ?clock= in the address), "--sector FILE" (a sector to have in
// memory from the start, from a shared link), then the program's switches. While it runs it
// answers the page's Screenshot and Share buttons (sw_web_screenshot, sw_web_share), which reach
// it through the session the page is handed at the start.
#pragma once

namespace sw {

// Runs the program in the page until the user quits; the page is told when it ends.
int RunWebPage(int argc, char** argv);

}  // namespace sw
