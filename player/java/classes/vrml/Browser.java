package vrml;

public class Browser {
    public long identifier;
    public long scene;

    public Browser() {
    }
}
