#pragma once

// The models fitted by Levenberg-Marquardt from a start guess of their own (the logistic and the
// oscillation), fitted into a record by their entries in the table of models (fitmodels.h).

#include "graphs/fit/fitrecord.h"
#include "graphs/fit/marquardt.h"

// Start values by the model's start guess, then MrqFit. On success R.FTyp := model and R.FVals
// := the record's values from the fitted parameters; R is unchanged otherwise. start: the start
// guess's result (7 for a model not fitted this way); when it is not 0, MrqFit has not run and
// the result is ModelFejl.
tMrqResultat MrqModelFit(const tFitPunkter& punkter, tDreg model, tFitRes& R, Byte& start);
