#include "EditorApp.h"

// The editor reads no command line. Only the program name reaches Qt, so that not even Qt's own
// options (-style, -reverse, -platform, ...) change anything; the name itself is kept because Qt
// names the application after it.
int main(int argc, char** argv) {
    static char fallbackName[] = "ZqTrain";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    zq::EditorApp app(qtArgc, qtArgv);
    return app.run();
}
