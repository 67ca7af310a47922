package vrml;

public class Browser {
    private long identifier;
    private long scene;

    public Browser() {
    }
}
