/*
 * Looks icons up in a store that the first request creates as the style's child.
 */
#include "shell/feltikoner.h"

QIcon tFeltIkoner::Ikon(QStyle* stil, QStyle::StandardPixmap hvilken)
{
    // Direct children only: a proxy style's base style is its child and may hold its own store.
    auto* lager = stil->findChild<tFeltIkoner*>(QString(), Qt::FindDirectChildrenOnly);
    if (lager == nullptr)
        lager = new tFeltIkoner(stil);
    auto it = lager->mIkoner.find(int(hvilken));
    if (it == lager->mIkoner.end())
        it = lager->mIkoner.insert(int(hvilken), stil->standardIcon(hvilken));
    return *it;
}
