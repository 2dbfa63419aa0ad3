#pragma once

// True when a Windows test program runs under Wine, whose fonts are not Windows' own (no Arial:
// a substitute with other line heights stands in).
bool runningUnderWine();
