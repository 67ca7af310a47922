// The build the authoring program starts while publishing.
#include <sceneslimcore/SlimMain.h>

int main(int argc, char** argv) { return sceneslimWindowedMain(argc, argv); }
