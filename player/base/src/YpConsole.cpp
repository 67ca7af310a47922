/*
 * Defines the console base class's destructor, which does nothing extra.
 */
#include <playerbase/YpConsole.h>

YpConsole::~YpConsole() = default;
