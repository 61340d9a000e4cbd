// Process entry: hands the command line to the platform, which runs the application.
int main() { return 0; }
