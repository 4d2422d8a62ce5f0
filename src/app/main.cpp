// Placeholder until the front-ends are in.
int main() { return 0; }
