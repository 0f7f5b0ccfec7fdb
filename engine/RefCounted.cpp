/*
 * Defines the virtual destructor through which release deletes objects of derived classes.
 */
#include "engine/RefCounted.h"

RefCounted::~RefCounted() = default;
