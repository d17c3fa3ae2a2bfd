#include "editing/displaymetrics.h"

Word FontSize = 14;
Word LineHeight = 22;
Word CharWidth = 8;
Word TenChars = 80;
bool MetricsValid = false;
