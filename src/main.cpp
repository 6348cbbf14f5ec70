#include "winboard/winboard.h"

int main(int argc, char** argv) { return front_end_main(argc, argv); }
