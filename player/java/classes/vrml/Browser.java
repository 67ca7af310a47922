package vrml;

public class Browser {
    private long identifier;
    private long scene;

    public Browser() {
    }

    public String toString() {
        return vrml.nimbra.FieldString.toString(this);
    }
}
