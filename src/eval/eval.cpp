// placeholder until this module is written
#include "eval/eval.h"
void init_eval_tables() {}
int32_t evaluate(EngineContext&, Position&) { return 0; }
