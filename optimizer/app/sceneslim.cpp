// The console build of the optimiser.
#include <sceneslimcore/SlimMain.h>

int main(int argc, char** argv) { return sceneslimMain(argc, argv); }
