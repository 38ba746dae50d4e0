// A module that carries resources, read by path from the tests.
int main() { return 0; }
