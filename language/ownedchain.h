#pragma once

// The singly linked lists of the programs (statement chains, expression lists, assignment
// targets, case tests, model variables, the model list) own their next link: each node holds
// the rest of its list in a std::unique_ptr. Freed the plain way, a node's destructor would free
// its successor's from inside its own, one native stack frame per node, and a program of some
// ten thousand statements would overflow the stack. A node's destructor therefore frees the rest
// of its list here, one node at a time.

#include <memory>

// Frees the list that naeste holds (naeste is left empty): each node is unlinked from its
// successor before it is freed, so its own destructor finds no successor to free. Naeste is the
// member that links a node to the next one.
template <auto Naeste, class T>
void SletResten(std::unique_ptr<T>& naeste)
{
    std::unique_ptr<T> n = std::move(naeste);
    // The assignment takes the successor out of n's node before it frees the node.
    while (n != nullptr)
        n = std::move((*n).*Naeste);
}
