// The web page's executable (stellwright.js and stellwright.wasm): the program in the page.
#include "main/web_program.h"

int main(int argc, char** argv) {
  return sw::RunWebPage(argc, argv);
}
