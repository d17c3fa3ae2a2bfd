/*
 * Keeps the installed test and asks it anew on each query.
 */
#include "datamodel/clipboardhook.h"

namespace {

tClipTekstTest gClipTest = nullptr;

}  // namespace

void SetClipHarData(tClipTekstTest test)
{
    gClipTest = test;
}

bool ClipHarData()
{
    return gClipTest != nullptr && gClipTest();
}
