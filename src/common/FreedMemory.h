#pragma once
// Memory the program freed, handed back to the system. The allocator keeps
// what it freed for later; after a large game is loaded that is the reading's
// and the first sort's working memory, hundreds of megabytes that the window
// would otherwise hold on to for as long as it runs.

void ReturnFreedMemory();
