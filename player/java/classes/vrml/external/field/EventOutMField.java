package vrml.external.field;

// An eventOut of a multiple-valued type.
public class EventOutMField extends EventOut {
    public EventOutMField() {
    }

    public native int getSize();
}
