// placeholder until this module is written
#include "book/book.h"
bool probe_book(EngineContext&, Move&) { return false; }
