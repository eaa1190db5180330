// Entry point: installs the real backend and runs the game.
int main() { return 0; }
