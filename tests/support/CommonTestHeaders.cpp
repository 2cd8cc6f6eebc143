// Gives the precompiled test headers a file to be built with.
