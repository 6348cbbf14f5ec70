// placeholder until this module is written
#include "book/book.h"
BookTable book_table;
bool load_book(EngineContext&, const char*, uint32_t, int) { return false; }
int book_insert(HashKey) { return 0; }
bool book_contains(HashKey) { return false; }
